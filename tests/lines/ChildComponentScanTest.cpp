// The kept station scan gives what a fresh walk over the children gives after every kind of change.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "lines/ChildComponentScan.h"
#include "support/EngineTest.h"

namespace prison {
namespace {

// Leads one scan through a chain of edits to a root's children and, after each edit, compares its
// kept list with one gathered afresh through GetComponent. The edits build on one another, so
// their order matters: later steps rely on the marks and children that earlier ones left.
// Destructions are checked twice, once while pending and once after a world step has completed
// them.
struct Mark : engine::Component {};
struct Other : engine::Component {};

class ChildComponentScanTest : public engine::test::EngineTest {
protected:
    engine::GameObject* root = nullptr;
    ChildComponentScan<Mark> scan;
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("Root");
    }
    // The scan's answer against a walk with GetComponent, skipping children being destroyed.
    void ExpectFresh(const char* step) {
        std::vector<Mark*> walk;
        for (engine::GameObject* child : root->children())
            if (!child->isDestroyPending())
                if (Mark* m = child->GetComponent<Mark>()) walk.push_back(m);
        scan.Read(*root, true);
        // Vector equality compares the pointers in order, so the right marks in the wrong sibling
        // order fail too.
        EXPECT_EQ(scan.found(), walk) << step;
    }
};

TEST_F(ChildComponentScanTest, FollowsChildrenAndTheirComponents) {
    engine::GameObject* a = engine::GameObject::Create("a", root);
    engine::GameObject* b = engine::GameObject::Create("b", root);
    a->AddComponent<Mark>();
    b->AddComponent<Other>();
    ExpectFresh("first read");
    // ExpectFresh has just read this root, so a second Read without an edit must return false. The
    // list still holds one entry, a's mark, because b has only Other.
    EXPECT_FALSE(scan.Read(*root, true)) << "nothing changed: kept";
    EXPECT_EQ(scan.found().size(), 1u);
    b->AddComponent<Mark>();
    ExpectFresh("a component added");
    // Both children carry a Mark by now, so the expected list turns from a, b into b, a.
    b->transform()->SetAsFirstSibling();
    ExpectFresh("children reordered");
    // Only the component is marked here, while b stays. The walk filters on the child alone, so
    // the scan has to agree with whatever GetComponent answers for a pending component.
    engine::GameObject::Destroy(b->GetComponent<Mark>());
    ExpectFresh("the found component being destroyed");
    engine::World::Get().Step(0.0f);
    b->AddComponent<Mark>();
    ExpectFresh("a component destroyed, another added");
    engine::GameObject::Destroy(a);
    ExpectFresh("a child being destroyed");
    engine::World::Get().Step(0.0f);
    ExpectFresh("a child gone");
    engine::GameObject::Create("c", root)->AddComponent<Mark>();
    ExpectFresh("a child added");
}

} // namespace
} // namespace prison
