// Objects, components, lifecycle order, hierarchy, lookup, destruction and weak handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Set only between SetUp and TearDown of the running test. While it is null, note() drops the
// call, so callbacks fired by the base fixture's own setup or teardown leave no trace.
std::vector<std::string>* journal = nullptr;

// Writes one "id:Callback" entry per call, so comparing whole vectors checks which component ran,
// in what order, and that nothing else ran in between. The id tells several recorders in one test
// apart.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void note(const char* what) {
        if (journal) journal->push_back(id + ":" + what);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Creates an object and adds a component from inside the update walk. Both guards make this happen
// once: on later frames spawned is set and already carries its Recorder.
struct Spawner : Component {
    GameObject* spawned = nullptr;
    void Update() override {
        if (!spawned) spawned = GameObject::Create("child-of-update");
        if (spawned->GetComponents<Recorder>().empty()) spawned->AddComponent<Recorder>("late");
    }
};

// The count goes up before the throw, so it shows how often the engine called Update although no
// call returns normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class ObjectTest : public engine::test::EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    // The journal points into this fixture, so it has to be cleared before the fixture and its log
    // go away. Clearing it before the base teardown also keeps that teardown's callbacks out of
    // the log.
    void TearDown() override {
        journal = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(ObjectTest, LifecycleRunsInOrderAndDestroyIsDeferred) {
    GameObject* g = GameObject::Create("a");
    g->AddComponent<Recorder>();
    // The object is active, so Awake and OnEnable run inside AddComponent itself. Start is left to
    // the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
    log.clear();
    Ref<GameObject> ref(g);
    GameObject::Destroy(g);
    EXPECT_TRUE(ref); // still there until the end of the frame
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    driver.step();
    EXPECT_FALSE(ref);
    // Comparing the whole log also shows that an object waiting for destruction gets no Update or
    // LateUpdate in its last frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ObjectTest, ObjectCreatedDuringAFrameStartsNextFrame) {
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    driver.step(); // the spawner starts and its first Update creates the child
    ASSERT_NE(s->spawned, nullptr);
    // The child gets Awake and OnEnable at once, within the spawner's Update, but neither Start
    // nor LateUpdate in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    driver.step();
    // Entries 0 and 1 are the two from the first frame, so the second frame's calls begin at index
    // 2.
    EXPECT_EQ(log[2], "late:Start");
    EXPECT_EQ(log[3], "late:Update");
}

TEST_F(ObjectTest, InactiveObjectsAwakeOnFirstActivationAndAreNotFound) {
    GameObject* g = GameObject::Create("hidden");
    g->setTag("Tagged");
    // Must come before AddComponent: on an active object the recorder would awake immediately and
    // the empty log below would fail.
    g->SetActive(false);
    g->AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Tagged"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("hidden"), g);
    g->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    EXPECT_EQ(GameObject::FindWithTag("Tagged"), g);
    g->SetActive(false);
    EXPECT_EQ(log.back(), "r:OnDisable");
}

// The cached active state follows SetActive and SetParent through the whole subtree, and
// callbacks see it already changed everywhere.
struct SeesChild : Component {
    GameObject* child = nullptr;
    std::vector<bool> seen;
    // Until the test sets child, this records false instead of reading through a null pointer.
    void OnEnable() override { seen.push_back(child && child->activeInHierarchy()); }
    void OnDisable() override { seen.push_back(child && child->activeInHierarchy()); }
};

TEST_F(ObjectTest, ActiveStateFollowsActivationAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* off = GameObject::Create("off", mid);
    off->SetActive(false);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->SetActive(false);
    auto* watcher = mid->AddComponent<SeesChild>();
    watcher->child = leaf;
    // Adding the watcher to the active mid has already run OnEnable once with no child set.
    // Clearing drops that entry, so seen holds just the switches made below.
    watcher->seen.clear();
    auto active = [&] {
        return std::vector<bool>{root->activeInHierarchy(), mid->activeInHierarchy(), leaf->activeInHierarchy(),
                                 off->activeInHierarchy()};
    };
    using V = std::vector<bool>;
    EXPECT_EQ(active(), (V{true, true, true, false}));
    root->SetActive(false);
    EXPECT_EQ(active(), (V{false, false, false, false}));
    off->SetActive(true); // under an inactive root it stays inactive in the hierarchy
    EXPECT_EQ(active(), (V{false, false, false, false}));
    // off was given its own active flag while root was down, so raising root now brings up all
    // four objects, off included.
    root->SetActive(true);
    EXPECT_EQ(active(), (V{true, true, true, true}));
    // Moving under an inactive parent switches off the whole moved subtree, while root, left
    // behind, stays active.
    mid->SetParent(elsewhere);
    EXPECT_EQ(active(), (V{true, false, false, false}));
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    mid->SetParent(nullptr);
    EXPECT_EQ(active(), (V{true, true, true, true}));
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    // The notices come from root off, root on, the move under elsewhere and the move out again. If
    // the state changed object by object on the way down, mid would still see the leaf's old value
    // and the list would be inverted.
    EXPECT_EQ(watcher->seen, (V{false, true, false, true})); // off, on, off, on: the leaf already changed
}

// An activation notice that switches on another object, adds a component to its own object and moves
// a sibling away: the walk goes on over the components and children it began with.
struct Reshaper : Component {
    GameObject* other = nullptr;
    GameObject* sibling = nullptr;
    void OnEnable() override {
        // other is null during the OnEnable that AddComponent triggers and again after the first
        // reshaping, so the changes below are made once, in the activation the test prepares.
        if (!other) return;
        other->SetActive(true);
        gameObject()->AddComponent<Recorder>("added");
        sibling->SetParent(other);
        other = nullptr;
    }
};

TEST_F(ObjectTest, ActivationWalksKeepTheListsTheyBeganWith) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    GameObject* other = GameObject::Create("other");
    // Switched off before its recorders are added, so they have not awoken yet. That is why o, o1
    // and o2 log Awake as well as OnEnable when the Reshaper activates them.
    other->SetActive(false);
    other->AddComponent<Recorder>("o");
    GameObject::Create("o1", other)->AddComponent<Recorder>("o1");
    GameObject::Create("o2", other)->AddComponent<Recorder>("o2");
    a->AddComponent<Recorder>("a1");
    auto* reshaper = a->AddComponent<Reshaper>();
    a->AddComponent<Recorder>("a2");
    b->AddComponent<Recorder>("b1");
    c->AddComponent<Recorder>("c1");
    root->SetActive(false);
    log.clear();
    reshaper->other = other;
    reshaper->sibling = b;
    root->SetActive(true);
    // Activating other runs to its end inside Reshaper's OnEnable, so o, o1 and o2 come between a1
    // and a2. "added" awakes on the spot because a is already active, and the outer walk does not
    // enable it again. b1 is still reached although b has moved away.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:OnEnable", "o:Awake", "o:OnEnable", "o1:Awake", "o1:OnEnable",
                                             "o2:Awake", "o2:OnEnable", "added:Awake", "added:OnEnable", "a2:OnEnable",
                                             "b1:OnEnable", "c1:OnEnable"}));
    EXPECT_EQ(b->parent(), other);
    log.clear();
    root->SetActive(false);
    // b1 is absent because b now hangs under other, which stays active. "added" follows a2, as it
    // joined the object later.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:OnDisable", "a2:OnDisable", "added:OnDisable", "c1:OnDisable"}));
}

TEST_F(ObjectTest, FindReturnsFirstCreatedAndChildrenKeepOrder) {
    GameObject* first = GameObject::Create("dup");
    GameObject::Create("dup");
    EXPECT_EQ(GameObject::Find("dup"), first);
    GameObject* parent = GameObject::Create("p");
    GameObject* c1 = GameObject::Create("c1", parent);
    GameObject* c2 = GameObject::Create("c2", parent);
    EXPECT_EQ(parent->transform()->GetChild(0), c1->transform());
    c2->transform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->transform()->GetChild(0), c2->transform());
    EXPECT_EQ(parent->transform()->Find("c1"), c1->transform());
    // The parent has two children, so index 5 is out of range and yields null.
    EXPECT_EQ(parent->transform()->GetChild(5), nullptr);
    GameObject::Destroy(parent);
    driver.step();
    // Destroying the parent takes its children along. The lookup that includes inactive objects is
    // used so that a merely switched-off c1 would still be found.
    EXPECT_EQ(GameObject::FindIncludingInactive("c1"), nullptr);
}

// A lookup by tag meets the objects in creation order whatever order the tags were given in, and
// follows tags taken away, changed and given again, inactive objects and destruction.
TEST_F(ObjectTest, TagLookupKeepsCreationOrderThroughRetagging) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    // c is tagged before a on purpose: a list kept in tagging order would give {c, a} instead of
    // {a, c}.
    c->setTag("T");
    a->setTag("T");
    d->setTag("U");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{a, c}));
    a->setTag("Untagged");
    b->setTag("T");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{b, c}));
    d->setTag("T");
    a->setTag("T");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{a, b, c, d}));
    // d was the only object with this tag, so retagging it must leave an empty result, not a stale
    // entry.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("U"), std::vector<GameObject*>{});
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("T"), b);
    GameObject::Destroy(b);
    EXPECT_EQ(GameObject::FindWithTag("T"), c); // pending already hides it
    driver.step();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{c, d}));
    c->setTag("Untagged");
    // Objects without a tag of their own can be looked up as "Untagged" too. d was created later
    // but carries "T", so c comes last here.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").back(), c);
}

TEST_F(ObjectTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
    auto* bad = GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>("good");
    driver.steps(2);
    EXPECT_EQ(bad->updates, 2);
    // Two frames give two lines: a component that throws is neither disabled nor silenced after
    // its first failure.
    EXPECT_EQ(loggedCount("Update of 'bad' failed: boom"), 2);
    // "good" was created after "bad" and so comes later in the walk. Its two updates show that the
    // exception ends one call, not the walk.
    EXPECT_EQ(std::count(log.begin(), log.end(), "good:Update"), 2);
}

TEST_F(ObjectTest, TransformAppliesEulerZThenXThenY) {
    GameObject* g = GameObject::Create("t");
    // These angles tell the orders apart: with Y applied first, forward would turn to (1,0,0) and
    // X would leave it there.
    g->transform()->setEulerAngles({90, 90, 0});
    // Forward (0,0,1): X by 90 turns it to (0,-1,0); Y by 90 leaves it there.
    Vector3 f = g->transform()->forward();
    EXPECT_NEAR(f.x, 0, 1e-5);
    EXPECT_NEAR(f.y, -1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    g->transform()->setEulerAngles({0, 0, 90});
    Vector3 r = g->transform()->right(); // Z by 90: right turns to up (left-handed)
    EXPECT_NEAR(r.y, 1, 1e-5);
    // Checks the way back from quaternion to angles. X stays clear of 90, where Y and Z turn about
    // the same axis and cannot be separated.
    Vector3 e = Quaternion::Euler(30, 40, 50).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 40, 1e-3);
    EXPECT_NEAR(e.z, 50, 1e-3);

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->setLocalPosition({0, 0, 1});
    Vector3 p = child->transform()->position();
    // The parent's turn about Y carries the local (0,0,1) to (1,0,0), and its position adds 10,
    // giving x = 11 and z = 0.
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // With true the world position survives the detaching, so x stays 11 although the parent's
    // offset is gone.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-5);
}

// World poses are kept between reads: every change above a transform, of any kind, shows in its
// next reading, and a value set again unchanged moves nothing.
TEST_F(ObjectTest, WorldPosesFollowEveryChangeAboveThem) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    mid->transform()->setLocalPosition({1, 0, 0});
    leaf->transform()->setLocalPosition({0, 0, 1});
    // Reading the position after each change matters: it leaves a kept pose behind that the next
    // change above the leaf has to invalidate.
    auto at = [&] { return leaf->transform()->position(); };
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(at(), {1, 0, 1}));
    const uint64_t stamp = leaf->transform()->changeStamp();
    leaf->transform()->setLocalPosition({0, 0, 1}); // the same again
    EXPECT_EQ(leaf->transform()->changeStamp(), stamp);
    root->transform()->setPosition({0, 5, 0});
    EXPECT_TRUE(near(at(), {1, 5, 1}));
    // Root's scale applies to the offsets below it, not to its own position: (1,0,1) doubles to
    // (2,0,2), then y = 5 is added.
    root->transform()->setLocalScale({2, 2, 2});
    EXPECT_TRUE(near(at(), {2, 5, 2}));
    // The turn carries the leaf's (0,0,1) to (1,0,0). With mid's own (1,0,0) that makes (2,0,0),
    // doubled by root to (4,0,0) and raised to (4,5,0).
    mid->transform()->setLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(at(), {4, 5, 0}));
    GameObject* other = GameObject::Create("other");
    other->transform()->setPosition({-10, 0, 0});
    // With false the local values stay and the world pose changes: the offset (2,0,0) is no longer
    // scaled by root, and -10 + 2 gives -8.
    mid->SetParent(other, false);
    EXPECT_TRUE(near(at(), {-8, 0, 0}));
    EXPECT_TRUE(near(leaf->transform()->TransformPoint({0, 0, 0}), at()));
    EXPECT_TRUE(near(leaf->transform()->InverseTransformPoint(at()), {0, 0, 0}));
}

} // namespace
