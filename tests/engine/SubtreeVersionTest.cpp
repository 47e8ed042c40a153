// A subtree's version moves on with every change a search below it could see, and weak handles
// never reach an object that went, even when a new object takes its slot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Carries no data: the tests only need something that GetComponent can find and Destroy can take.
// It is also built directly on the stack once, to get a component that no object holds.
struct Mark : Component {};

using SubtreeVersionTest = engine::test::EngineTest;

// root > mid > leaf, plus a spare object outside; each change is made on a fresh tree.
TEST_F(SubtreeVersionTest, EveryChangeASearchCouldSeeMovesTheRootOn) {
    using Step = std::function<void(GameObject* mid, GameObject* leaf, GameObject* spare)>;
    // One row of the table. A null setup means the plain tree is enough; moves is the expected
    // answer, so rows with false guard against a version that moves on too often.
    struct Case {
        const char* what;
        Step setup; // before the version is read
        Step change;
        bool moves;
    };
    // The reorder row needs its setup because mid has a single child at first, and an order needs
    // two. The last two rows are the counterexamples: a position is nothing a search looks at, and
    // spare stands outside the root's tree.
    const std::vector<Case> cases = {
        {"component added below", nullptr, [](GameObject*, GameObject* l, GameObject*) { l->AddComponent<Mark>(); }, true},
        {"component destroyed below", nullptr,
         [](GameObject*, GameObject* l, GameObject*) { GameObject::Destroy(l->GetComponent<Mark>()); }, true},
        {"child added below", nullptr, [](GameObject*, GameObject* l, GameObject* s) { s->SetParent(l); }, true},
        {"child taken away", nullptr, [](GameObject*, GameObject* l, GameObject*) { l->SetParent(nullptr); }, true},
        {"object below switched off", nullptr, [](GameObject*, GameObject* l, GameObject*) { l->SetActive(false); },
         true},
        {"object above the leaf switched off", nullptr,
         [](GameObject* m, GameObject*, GameObject*) { m->SetActive(false); }, true},
        {"object below destroyed", nullptr, [](GameObject*, GameObject* l, GameObject*) { GameObject::Destroy(l); },
         true},
        {"children reordered", [](GameObject* m, GameObject*, GameObject* s) { s->SetParent(m); },
         [](GameObject*, GameObject*, GameObject* s) { s->transform()->SetSiblingIndex(0); }, true},
        {"a move", nullptr,
         [](GameObject*, GameObject* l, GameObject*) { l->transform()->setLocalPosition({1, 2, 3}); }, false},
        {"a change outside", nullptr, [](GameObject*, GameObject*, GameObject* s) { s->AddComponent<Mark>(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects of the previous row must not linger, so each row starts from an emptied engine
        // and builds its own pointers.
        engine::test::ResetEngineState();
        GameObject* root = GameObject::Create("root");
        GameObject* mid = GameObject::Create("mid", root);
        GameObject* leaf = GameObject::Create("leaf", mid);
        // Given before the version is read, so that the row destroying a component finds one; the
        // row adding a component gives leaf a second.
        leaf->AddComponent<Mark>();
        GameObject* spare = GameObject::Create("spare");
        // Setup changes the tree as well, so it has to run before the read or its own effect would
        // count as the row's.
        if (c.setup) c.setup(mid, leaf, spare);
        const uint64_t before = root->subtreeVersion();
        c.change(mid, leaf, spare);
        // No frame is stepped in between: a Destroy has to show in the version at once, not when
        // the object is finally removed. Only a difference is asked for, not a direction or a step
        // size.
        EXPECT_EQ(root->subtreeVersion() != before, c.moves);
    }
}

// root > mid > leaf > tip; the children version of mid follows what GetComponent on each child of
// mid would find, and nothing else.
TEST_F(SubtreeVersionTest, TheChildrenVersionMovesOnWithWhatTheChildrenHoldAndNotWithActivity) {
    // Refilled for every row, so the lambdas take the objects as an argument instead of capturing
    // pointers that the next reset would leave dangling.
    struct Tree {
        GameObject *root, *mid, *leaf, *tip, *spare;
    };
    using Step = std::function<void(const Tree&)>;
    // Setup comes last with a default, so that rows without one can leave it out.
    struct Case {
        const char* what;
        Step change;
        bool moves;
        Step setup = nullptr; // before the version is read
    };
    // Switching off is false here though it moves the subtree version in the test before:
    // GetComponent on a child finds the same component either way. Marking root is true although
    // mid is not touched directly, since the destruction reaches its children. Changes at tip are
    // one level too deep, and a new child of root is mid's sibling, not its child.
    const std::vector<Case> cases = {
        {"component added to a child", [](const Tree& t) { t.leaf->AddComponent<Mark>(); }, true},
        {"component of a child marked",
         [](const Tree& t) { GameObject::Destroy(t.leaf->GetComponent<Mark>()); }, true},
        {"child marked", [](const Tree& t) { GameObject::Destroy(t.leaf); }, true},
        {"object above marked", [](const Tree& t) { GameObject::Destroy(t.root); }, true},
        {"child added", [](const Tree& t) { t.spare->SetParent(t.mid); }, true},
        {"child taken away", [](const Tree& t) { t.leaf->SetParent(nullptr); }, true},
        {"children reordered", [](const Tree& t) { t.spare->transform()->SetSiblingIndex(0); }, true,
         [](const Tree& t) { t.spare->SetParent(t.mid); }},
        {"child switched off", [](const Tree& t) { t.leaf->SetActive(false); }, false},
        {"itself switched off", [](const Tree& t) { t.mid->SetActive(false); }, false},
        {"object added further down", [](const Tree& t) { t.spare->SetParent(t.tip); }, false},
        {"component added further down", [](const Tree& t) { t.tip->AddComponent<Mark>(); }, false},
        {"its parent's other child added", [](const Tree& t) { t.spare->SetParent(t.root); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetEngineState();
        Tree t;
        t.root = GameObject::Create("root");
        t.mid = GameObject::Create("mid", t.root);
        t.leaf = GameObject::Create("leaf", t.mid);
        t.tip = GameObject::Create("tip", t.leaf);
        t.leaf->AddComponent<Mark>();
        t.spare = GameObject::Create("spare");
        if (c.setup) c.setup(t);
        // Read from mid, not from root: the rows are chosen by their distance from mid.
        const uint64_t before = t.mid->childrenVersion();
        c.change(t);
        EXPECT_EQ(t.mid->childrenVersion() != before, c.moves);
    }
}

// The handle must be empty once the frame has ended, and stay so while new objects are created.
// Eight are made to give the freed slot a good chance of being taken again; the test does not
// check that it was.
TEST_F(SubtreeVersionTest, AHandleOfAGoneObjectStaysEmptyWhenItsSlotIsReused) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> handle(first);
    GameObject::Destroy(first);
    driver.step();
    ASSERT_FALSE(handle);
    std::vector<GameObject*> later;
    for (int i = 0; i < 8; ++i) later.push_back(GameObject::Create("later"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(handle.raw(), nullptr);
    // Equality is checked apart from get(), because a comparison by slot alone would take a
    // newcomer for the old object.
    for (GameObject* g : later) EXPECT_FALSE(handle == Ref<GameObject>(g));
    // An object not owned by the engine gives an empty handle.
    Mark loose;
    // The component lives on the stack and was never added to an object, so a handle to it could
    // not learn of its end.
    EXPECT_FALSE(Ref<Mark>(&loose));
}

} // namespace
