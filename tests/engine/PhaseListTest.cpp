// The frame's callback lists hold only live components: changes made during a walk take effect
// as if every flag were read at the moment of the call, and the order stays creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Probe : Component {
    std::string label;
    std::function<void()> onUpdate; // run once, in the first Update
    std::function<void()> onStart;
    void Start() override {
        calls.push_back("start " + label);
        if (auto fn = std::exchange(onStart, nullptr)) fn();
    }
    void Update() override {
        calls.push_back(label);
        if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
};

Probe* probe(const std::string& label) {
    auto* p = GameObject::Create(label)->AddComponent<Probe>();
    p->label = label;
    return p;
}

class PhaseListTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    std::vector<std::string> frame() {
        calls.clear();
        driver.step();
        return calls;
    }
};

using Calls = std::vector<std::string>;

// "early" was made before the switching component "sw", "late" after it; sw changes them in its
// first Update (the second frame: the first one starts everything).
TEST_F(PhaseListTest, ChangesDuringTheUpdateWalkActAsIfReadAtTheCall) {
    auto sleep = [](Probe* p, bool asleep) { World::setUpdateAsleep(p, asleep); };
    struct Case {
        const char* what;
        std::function<void(Probe* early, Probe* late)> before; // a frame before
        std::function<void(Probe* early, Probe* late)> change; // inside sw's Update
        Calls thisFrame, nextFrame;
    };
    const std::vector<Case> cases = {
        {"enable ahead and behind", [](Probe* e, Probe* l) { e->setEnabled(false), l->setEnabled(false); },
         [](Probe* e, Probe* l) { e->setEnabled(true), l->setEnabled(true); }, {"sw", "late"}, {"early", "sw", "late"}},
        {"disable ahead", nullptr, [](Probe*, Probe* l) { l->setEnabled(false); }, {"early", "sw"}, {"early", "sw"}},
        {"disable and enable again (both sides)", nullptr,
         [](Probe* e, Probe* l) {
             e->setEnabled(false), l->setEnabled(false);
             e->setEnabled(true), l->setEnabled(true);
         },
         {"early", "sw", "late"}, {"early", "sw", "late"}},
        {"deactivate and activate objects", [](Probe* e, Probe*) { e->gameObject()->SetActive(false); },
         [](Probe* e, Probe* l) { e->gameObject()->SetActive(true), l->gameObject()->SetActive(false); },
         {"sw"}, {"early", "sw"}},
        {"destroy ahead", nullptr, [](Probe*, Probe* l) { GameObject::Destroy(l->gameObject()); }, {"early", "sw"},
         {"early", "sw"}},
        // A sleeping entry keeps its place; one that leaves and joins again while asleep joins awake.
        {"sleep ahead and behind", nullptr, [&](Probe* e, Probe* l) { sleep(e, true), sleep(l, true); },
         {"early", "sw"}, {"sw"}},
        {"wake ahead and behind", [&](Probe* e, Probe* l) { sleep(e, true), sleep(l, true); },
         [&](Probe* e, Probe* l) { sleep(e, false), sleep(l, false); }, {"sw", "late"}, {"early", "sw", "late"}},
        {"asleep, disabled and enabled again", [&](Probe* e, Probe* l) { sleep(e, true), sleep(l, true); },
         [](Probe* e, Probe* l) {
             e->setEnabled(false), l->setEnabled(false);
             e->setEnabled(true), l->setEnabled(true);
         },
         {"sw", "late"}, {"early", "sw", "late"}},
        {"put to sleep while disabled", nullptr,
         [&](Probe* e, Probe*) { e->setEnabled(false), sleep(e, true), e->setEnabled(true); }, {"early", "sw", "late"},
         {"early", "sw", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetEngineState();
        Probe* early = probe("early");
        Probe* sw = probe("sw");
        Probe* late = probe("late");
        frame(); // starts
        if (c.before) {
            c.before(early, late);
            frame(); // the lists settle: the switched-off entries are gone, not kept as tombstones
        }
        sw->onUpdate = [&] { c.change(early, late); };
        EXPECT_EQ(frame(), c.thisFrame);
        EXPECT_EQ(frame(), c.nextFrame);
    }
}

// A sleeper stays in the list through a compaction and through members joining ahead of it (its
// index moves under it): woken then, it is called at its place, and only it.
TEST_F(PhaseListTest, ASleeperWokenAfterTheListMovedIsCalledAtItsPlace) {
    std::vector<Probe*> ahead, behind;
    probe("first");
    for (int i = 0; i < 20; ++i) ahead.push_back(probe("a" + std::to_string(i)));
    Probe* sleeper = probe("s");
    for (int i = 0; i < 20; ++i) behind.push_back(probe("b" + std::to_string(i)));
    frame();
    Calls all{"first"};
    for (const Probe* p : ahead) all.push_back(p->label);
    Calls bs;
    for (const Probe* p : behind) bs.push_back(p->label);
    for (Probe* p : ahead) p->setEnabled(false);
    frame(); // the list is compacted after it
    World::setUpdateAsleep(sleeper, true);
    Calls firstAndBs{"first"};
    firstAndBs.insert(firstAndBs.end(), bs.begin(), bs.end());
    EXPECT_EQ(frame(), firstAndBs);
    for (Probe* p : ahead) p->setEnabled(true);
    Calls noSleeper = all;
    noSleeper.insert(noSleeper.end(), bs.begin(), bs.end());
    EXPECT_EQ(frame(), noSleeper);
    World::setUpdateAsleep(sleeper, false);
    all.push_back("s");
    all.insert(all.end(), bs.begin(), bs.end());
    EXPECT_EQ(frame(), all);
}

// Started during the start walk: older components that an earlier Start switches on; made
// during the walk: the next frame.
TEST_F(PhaseListTest, TheStartWalkTakesOlderComponentsSwitchedOnAndLeavesNewOnesForTheNextFrame) {
    Probe* first = probe("first");
    Probe* older = probe("older");
    older->gameObject()->SetActive(false);
    first->onStart = [&] {
        older->gameObject()->SetActive(true);
        probe("made");
    };
    EXPECT_EQ(frame(), (Calls{"start first", "start older", "first", "older"}));
    EXPECT_EQ(frame(), (Calls{"start made", "first", "older", "made"}));
}

// Many switches over frames (tombstones kept and compacted) leave creation order and one call each.
TEST_F(PhaseListTest, OrderStaysCreationOrderThroughSwitchesAcrossFrames) {
    std::vector<Probe*> probes;
    for (const char* label : {"a", "b", "c", "d", "e"}) probes.push_back(probe(label));
    frame();
    probes[1]->setEnabled(false);
    probes[3]->gameObject()->SetActive(false);
    EXPECT_EQ(frame(), (Calls{"a", "c", "e"}));
    probes[3]->gameObject()->SetActive(true);
    probes[4]->setEnabled(false);
    probes[1]->setEnabled(true);
    probes[4]->setEnabled(true);
    EXPECT_EQ(frame(), (Calls{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(frame(), (Calls{"a", "b", "c", "d", "e"}));
}

// So many members switched on inside one Update, behind and ahead of the walker, that the list
// outgrows the room it ever had: the walk still goes on from its own entry.
TEST_F(PhaseListTest, TheWalkKeepsItsPlaceWhenTheListOutgrowsItsRoom) {
    auto group = [](const char* prefix, int count) {
        std::vector<Probe*> out;
        for (int i = 0; i < count; ++i) out.push_back(probe(prefix + std::to_string(i)));
        return out;
    };
    const auto behind = group("behind", 50);
    Probe* sw = probe("sw");
    const auto ahead = group("ahead", 50);
    frame(); // starts them
    for (Probe* p : behind) p->setEnabled(false);
    for (Probe* p : ahead) p->setEnabled(false);
    frame(); // the list holds sw alone
    const auto later = group("later", 100);
    frame(); // starts the later ones
    sw->onUpdate = [&] {
        for (Probe* p : behind) p->setEnabled(true);
        for (Probe* p : ahead) p->setEnabled(true);
    };
    auto labels = [](std::initializer_list<const std::vector<Probe*>*> groups, bool withSw) {
        Calls out;
        for (const auto* g : groups) {
            if (withSw && g->front()->label == "ahead0") out.push_back("sw");
            for (const Probe* p : *g) out.push_back(p->label);
        }
        return out;
    };
    EXPECT_EQ(frame(), labels({&ahead, &later}, true));
    EXPECT_EQ(frame(), labels({&behind, &ahead, &later}, true));
}

// The update walk calls a component's own Update without the virtual call: the one its class
// overrides last, through a base that overrides it, or the virtual call when the class keeps Update
// out of reach; each once a frame, in creation order.
struct Walker : Component {
    void Update() override { calls.push_back("walker"); }
};
struct Runner : Walker {
    void Update() override { calls.push_back("runner"); }
};
struct QuietRunner : Runner {}; // Update inherited from Runner
struct Hidden : Walker {
protected:
    void Update() override { calls.push_back("hidden"); }
};

TEST_F(PhaseListTest, EachComponentGetsItsOwnUpdateOnceAFrameInOrder) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Runner>();
    g->AddComponent<Hidden>();
    g->AddComponent<Walker>();
    g->AddComponent<QuietRunner>();
    EXPECT_NE(g->GetComponent<Runner>()->updateCall(), nullptr);
    EXPECT_EQ(g->GetComponent<Hidden>()->updateCall(), nullptr);
    frame();
    EXPECT_EQ(frame(), (Calls{"runner", "hidden", "walker", "runner"}));
}

} // namespace
