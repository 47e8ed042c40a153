// The frame's fixed order, the physics catch-up cap and which components the frame visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animate.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Checks what one engine frame runs, in which order and how often. Components, hooks, calls and
// loads append words to one log through this shared pointer, which the fixture sets before a test
// and clears after it; a note made while it is null is dropped. Counting components then show how
// many fixed steps a long frame makes, and that callbacks inherited from a base class are found
// both on components added directly and on those made from a template.
std::vector<std::string>* trace = nullptr;
void note(const std::string& what) {
    if (trace) trace->push_back(what);
}

// The notes carry no object name, so two journals show up as a repeated word, and the order
// between the two is not checked.
struct Journal : Component {
    NavMeshAgent* agent = nullptr;
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// StartCoroutine runs a routine up to its first yield at once. The yield therefore keeps the note
// out of the set-up and puts it where the frame resumes routines.
Routine oneFrameLater() {
    co_yield nullptr;
    note("routine");
}

class FrameOrderTest : public engine::test::EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        trace = &log;
    }
    void TearDown() override {
        // Cleared before the base class tears the engine down, so that an OnDestroy run by that
        // step cannot add to the log.
        trace = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(FrameOrderTest, OneFrameRunsTheServicesInTheWrittenOrder) {
    auto* j = GameObject::Create("journal")->AddComponent<Journal>();
    auto* agent = GameObject::Create("walker")->AddComponent<NavMeshAgent>();
    // The expected "hook:FixedStep 1 1" needs the agent off the origin within its first step, so
    // an acceleration of 0 must not hold it still.
    agent->acceleration = 0;
    agent->speed = 1;
    agent->SetDestination({1, 0, 0});
    auto& world = World::Get();
    world.AddHook(FramePhase::FixedStep, [&](float step) {
        // Each comparison prints as 1 or 0: first whether the agent has already moved, then
        // whether the hook was given the fixed step's length.
        note("hook:FixedStep " + std::to_string(agent->transform()->position().x > 0) + " " +
             std::to_string(step == Time::fixedDeltaTime()));
    });
    world.AddHook(FramePhase::Update, [](float) { note("hook:Update"); });
    world.AddHook(FramePhase::LateUpdate, [](float) { note("hook:LateUpdate"); });
    j->Invoke([] { note("invoke"); }, 0.0f);
    j->StartCoroutine(oneFrameLater());
    // The animation lasts 0.01 s, less than the frame of 0.02 s, so it completes within the one
    // frame under test, as does the call with no delay.
    Animate::Move(j->transform(), {1, 0, 0}, 0.01f).OnComplete([] { note("value animation"); });
    Resources::AddTemplate("T/Probe", std::make_shared<Template>("T/Probe", TemplateNode{}));
    auto load = Resources::LoadAllAsync("T/Probe");
    load->OnCompleted([] { note("resource load"); });
    auto* victim = GameObject::Create("victim")->AddComponent<Journal>();
    // The victim gets its Update, then this hook marks it for destruction. That is why the
    // expected log has two Updates but one LateUpdate, with OnDestroy at the very end. Setting the
    // pointer to null keeps the hook from destroying it twice.
    world.AddHook(FramePhase::Update, [&](float) {
        if (victim) GameObject::Destroy(victim->gameObject());
        victim = nullptr;
    });

    // A frame exactly as long as one fixed step gives one FixedUpdate round and no remainder.
    driver.step(Time::fixedDeltaTime());
    const std::vector<std::string> expected = {
        "Start",         "Start",                                 // starts
        "FixedUpdate",   "FixedUpdate",     "hook:FixedStep 1 1", // the fixed step; the agent moved before the hook
        "Update",        "Update",          "hook:Update",        // updates
        "invoke",        "routine",         "value animation",    // delayed calls, routines, value animations
        "LateUpdate",    "hook:LateUpdate",                       // late updates (HTTP before them has nothing here)
        "resource load",                                          // asynchronous loads, after the UI step
        "OnDestroy",                                              // end of frame
    };
    EXPECT_EQ(log, expected);
}

struct FixedCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(FrameOrderTest, ALongFrameCatchesUpAtMostTheMaximumDeltaTime) {
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    driver.step(10.0f);
    EXPECT_EQ(c->steps, 16);              // 1/3 s of 0.02 s steps; the rest is dropped
    EXPECT_FLOAT_EQ(Time::time(), 10.0f); // game time itself is not capped

    struct Case {
        float cap, frame;
        int steps;
    } cases[] = {
        {0.1f, 1.0f, 5},  // capped
        {0.1f, 0.06f, 3}, // under the cap, nothing dropped
        {0.0f, 1.0f, 1},  // a cap below one step still runs one
        {1.0f, 0.5f, 25}, //
    };
    // With steps of 0.02 s the rows work out as 0.1 / 0.02 = 5, 0.06 / 0.02 = 3 and 0.5 / 0.02 =
    // 25.
    for (const auto& k : cases) {
        // The reset must come first: it puts the default cap back and starts a new world, so the
        // counter is created and the cap set after it.
        engine::test::ResetEngineState();
        c = GameObject::Create("c")->AddComponent<FixedCounter>();
        Time::setMaximumDeltaTime(k.cap);
        driver.step(k.frame);
        EXPECT_EQ(c->steps, k.steps) << k.cap << " " << k.frame;
    }
    // Nothing dropped is carried into the next frame.
    engine::test::ResetEngineState();
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f); // a reset restores the default
    c = GameObject::Create("c")->AddComponent<FixedCounter>();
    Time::setMaximumDeltaTime(0.1f);
    driver.step(1.0f);
    driver.step(0.02f);
    // The capped frame gives 5 steps and the short one 1. Had the 0.9 s cut from the first frame
    // been kept, the second would have run more.
    EXPECT_EQ(c->steps, 6);
}

// Overrides reached through a base class, and a base that overrides for its derived class.
struct UpdatingBase : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct Derived : UpdatingBase {
    int late = 0;
    void LateUpdate() override { ++late; }
};

TEST_F(FrameOrderTest, CallbacksAreFoundThroughBaseClassesAndTemplates) {
    // The mask holds a bit for each callback that a type overrides itself or through a base,
    // worked out at compile time. The empty defaults in Component do not count.
    static_assert(Component::CallbacksOf<Component>() == 0);
    static_assert(Component::CallbacksOf<UpdatingBase>() == Component::kUpdate);
    static_assert(Component::CallbacksOf<Derived>() == (Component::kUpdate | Component::kLateUpdate));
    auto* d = GameObject::Create("d")->AddComponent<Derived>();
    // The template knows its component only by this registered name, so the type must be
    // registered before Instantiate.
    ComponentTypes::Register<Derived>("DerivedProbe");
    TemplateNode node;
    node.name = "made";
    TemplateComponent probe;
    probe.type = "DerivedProbe";
    node.components.push_back(probe);
    auto tpl = std::make_shared<Template>("T/D", node);
    auto* made = tpl->Instantiate()->GetComponent<Derived>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->frameCallbacks(), Component::kUpdate | Component::kLateUpdate);
    driver.steps(2);
    EXPECT_EQ(d->updates, 2);
    EXPECT_EQ(d->late, 2);
    EXPECT_EQ(made->updates, 2);
}

} // namespace
