// Trigger enter and exit notices: which pairs, in which order, and when a collider goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

std::vector<std::string>* gLog = nullptr;

struct Recorder : Component {
    void OnTriggerEnter(Collider* other) override { note("enter", other); }
    void OnTriggerExit(Collider* other) override { note("exit", other); }
    void note(const char* what, Collider* other) {
        gLog->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name() +
                        (other->isDestroyed() ? " (destroyed)" : ""));
    }
};

class TriggerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &log;
    }
    template <class C = BoxCollider>
    C* body(const char* name, Vector3 at, bool trigger) {
        GameObject* g = objectAt(name, at);
        g->AddComponent<Recorder>();
        C* c = g->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, EntersAndExitsGoInCreationOrderExitsFirst) {
    body("doorA", {0, 0, 0}, true);
    body("doorB", {1.5f, 0, 0}, true);
    body("wall", {0, 0, 0}, false)->size = {0.2f, 0.2f, 0.2f}; // inside doorA from the start
    auto* walker = body<SphereCollider>("walker", {10, 0, 0}, false);
    walker->radius = 0.3f;

    physicsStep();
    EXPECT_EQ(take(), (Lines{"doorA enter wall", "wall enter doorA"}));

    walker->transform()->setPosition({0.75f, 0, 0}); // touches both doors (each 1 wide, walker 0.6)
    physicsStep();
    EXPECT_EQ(take(), (Lines{"doorA enter walker", "walker enter doorA", "doorB enter walker", "walker enter doorB"}));
    physicsStep();
    EXPECT_TRUE(take().empty()); // staying inside says nothing

    walker->transform()->setPosition({1.5f, 0, 0.2f}); // leaves A, stays in B
    physicsStep();
    EXPECT_EQ(take(), (Lines{"doorA exit walker", "walker exit doorA"}));

    // Two solids never report each other; two triggers do.
    walker->isTrigger = true;
    body("crate", {1.5f, 0, 0.4f}, false);
    physicsStep();
    EXPECT_EQ(take(), (Lines{"doorB enter crate", "crate enter doorB", "walker enter crate", "crate enter walker"}));
}

TEST_F(TriggerTest, ACollidingGoingAwayIsAnExitForItsPartner) {
    auto* door = body("door", {0, 0, 0}, true);
    auto* a = body<SphereCollider>("a", {0, 0, 0}, false);
    auto* b = body<SphereCollider>("b", {0, 0, 0.1f}, false);
    auto* c = body<SphereCollider>("c", {0, 0, -0.1f}, false);
    physicsStep();
    take();

    a->setEnabled(false);
    b->gameObject()->SetActive(false); // parked: its own components hear nothing
    GameObject::Destroy(c->gameObject());
    frame(0.0f); // the destruction happens at the end of this frame, before the next step
    physicsStep();
    EXPECT_EQ(take(), (Lines{"door exit a", "a exit door", "door exit b", "door exit c (destroyed)"}));

    a->setEnabled(true);
    b->gameObject()->SetActive(true);
    door->gameObject()->SetActive(false);
    physicsStep();
    EXPECT_TRUE(take().empty());
    door->gameObject()->SetActive(true);
    physicsStep();
    EXPECT_EQ(take(), (Lines{"door enter a", "a enter door", "door enter b", "b enter door"}));
}

// A collider marked for destruction leaves its pairs at the next step, before the end of the frame
// takes it away, however many marks came before it: right after it came into play, and after it stood
// still long enough to be in the still grid.
TEST_F(TriggerTest, AMarkForDestructionIsAnExitAtTheNextStep) {
    for (const int settle : {1, 40}) {
        const auto x = static_cast<float>(settle) * 10.0f;
        body("door", {x, 0, 0}, true);
        auto* a = body<SphereCollider>("a", {x, 0, 0}, false);
        auto* b = body<SphereCollider>("b", {x, 0, 0.1f}, false);
        for (int s = 0; s < settle; ++s) physicsStep();
        take();

        GameObject::Destroy(a->gameObject());
        physicsStep();
        EXPECT_EQ(take(), (Lines{"door exit a"})) << settle; // a's own components, being destroyed, hear nothing
        physicsStep();
        EXPECT_TRUE(take().empty()) << settle;
        GameObject::Destroy(b->gameObject());
        physicsStep();
        EXPECT_EQ(take(), (Lines{"door exit b"})) << settle;
        frame(0.0f);
        physicsStep();
        EXPECT_TRUE(take().empty()) << settle;
    }
}

// Two colliders on one object, and colliders made between its moves: every collider on a moved
// transform follows it.
TEST_F(TriggerTest, EveryColliderOnAMovedTransformFollowsIt) {
    auto* a = body("a", {0, 0, 0}, true);
    auto* second = a->gameObject()->AddComponent<BoxCollider>();
    second->isTrigger = true;
    second->center = {0, 0, 5};
    body("p", {20, 0, 0}, false);
    body("q", {20, 0, 5}, false);
    for (int s = 0; s < 40; ++s) physicsStep(); // long enough for the still grid
    take();

    a->transform()->setPosition({20, 0, 0});
    physicsStep();
    EXPECT_EQ(take(), (Lines{"a enter p", "p enter a", "a enter q", "q enter a"}));
    body("r", {40, 0, 5}, false); // a collider comes: the entries' places change
    a->transform()->setPosition({40, 0, 0});
    physicsStep();
    EXPECT_EQ(take(), (Lines{"a exit p", "p exit a", "a exit q", "q exit a", "a enter r", "r enter a"}));
}

// One of an object's two colliders is being destroyed while the object moves on: the other one, in
// play all along or switched on meanwhile, follows every later move, before and after the first is gone.
TEST_F(TriggerTest, AnObjectsColliderFollowsItsMovesWhileAnotherOnItIsBeingDestroyed) {
    for (const bool inPlayAlong : {true, false}) {
        const float x = inPlayAlong ? 0.0f : 200.0f;
        auto* going = body("o", {x, 0, 0}, true);
        auto* staying = going->gameObject()->AddComponent<BoxCollider>();
        staying->isTrigger = true;
        staying->setEnabled(inPlayAlong);
        body("p", {x + 20, 0, 0}, false);
        body("q", {x + 40, 0, 0}, false);
        body("r", {x + 60, 0, 0}, false);
        physicsStep();
        GameObject::Destroy(going);
        Transform* t = going->transform();
        t->setPosition({x + 10, 0, 0});
        physicsStep();
        staying->setEnabled(true);
        physicsStep();
        EXPECT_TRUE(take().empty()) << inPlayAlong;
        t->setPosition({x + 20, 0, 0});
        physicsStep();
        EXPECT_EQ(take(), (Lines{"o enter p", "p enter o"})) << inPlayAlong;
        t->setPosition({x + 40, 0, 0});
        physicsStep();
        EXPECT_EQ(take(), (Lines{"o exit p", "p exit o", "o enter q", "q enter o"})) << inPlayAlong;
        frame(0.0f); // the first collider goes
        t->setPosition({x + 60, 0, 0});
        physicsStep();
        EXPECT_EQ(take(), (Lines{"o exit q", "q exit o", "o enter r", "r enter o"})) << inPlayAlong;
    }
}

// Colliders came and went between two steps: the pairs are new ones even where they sit at the places
// in creation order that the last step's pairs held.
TEST_F(TriggerTest, PairsAtTheLastStepsPlacesAfterCollidersCameAndWentAreNew) {
    auto* first = body("first", {50, 0, 0}, false);
    auto* b = body("b", {0, 0, 0}, false);
    body("c", {0, 0, 0}, true); // (b, c): the second and third collider
    physicsStep();
    EXPECT_EQ(take(), (Lines{"b enter c", "c enter b"}));

    GameObject::Destroy(first->gameObject());
    frame(0.0f); // b and c move up one place
    b->transform()->setPosition({20, 0, 0});
    body("d", {0, 0, 0}, false); // (c, d): the second and third now
    physicsStep();
    EXPECT_EQ(take(), (Lines{"b exit c", "c exit b", "c enter d", "d enter c"}));
}

// A collider that stood still long enough joins the still grid in the same step as a member moves
// away: the grid has as many members as before, yet it is laid out again.
TEST_F(TriggerTest, AStillColliderJoiningAsAnotherLeavesIsInTheGrid) {
    for (int leaveAt = 24; leaveAt <= 36; ++leaveAt) { // one of them is the step in which c joins
        auto* a = body("a", {0, 0, 0}, true);
        auto* walker = body("walker", {20, 0, 0}, false);
        for (int s = 0; s < 40; ++s) physicsStep();
        auto* c = body("c", {10, 0, 0}, true);
        for (int s = 0; s < 40; ++s) {
            if (s == leaveAt) a->transform()->setPosition({0, 0, 30});
            walker->transform()->setPosition({20, 0, 0.01f * static_cast<float>(s)});
            physicsStep();
        }
        take();
        walker->transform()->setPosition({10, 0, 0.2f});
        physicsStep();
        EXPECT_EQ(take(), (Lines{"walker enter c", "c enter walker"})) << "a left at step " << leaveAt;
        for (Collider* x : {static_cast<Collider*>(a), static_cast<Collider*>(walker), static_cast<Collider*>(c)})
            GameObject::Destroy(x->gameObject());
        frame(0.0f);
        physicsStep();
        take();
    }
}

// A collider's shape worked out afresh from the Transform's own world values: what the cached
// shapes must always equal.
detail::WorldShape freshShape(const Collider& c) {
    const Transform* t = c.transform();
    detail::WorldShape s;
    s.shape = c.shape();
    s.center = t->TransformPoint(c.center);
    s.rotation = t->rotation();
    const Vector3 ls = t->lossyScale();
    if (c.shape() == Collider::Shape::Sphere) {
        const float r =
            static_cast<const SphereCollider&>(c).radius * std::max({std::abs(ls.x), std::abs(ls.y), std::abs(ls.z)});
        s.half = {r, r, r};
        s.aabb = {s.center - s.half, s.center + s.half};
        return s;
    }
    const Vector3 size = static_cast<const BoxCollider&>(c).size;
    s.half = {std::abs(ls.x * size.x) / 2, std::abs(ls.y * size.y) / 2, std::abs(ls.z * size.z) / 2};
    s.aabb = {s.center, s.center};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                            (corner & 4 ? 0.5f : -0.5f) * size.z};
        const Vector3 w = t->TransformPoint(c.center + local);
        s.aabb.min = {std::min(s.aabb.min.x, w.x), std::min(s.aabb.min.y, w.y), std::min(s.aabb.min.z, w.z)};
        s.aabb.max = {std::max(s.aabb.max.x, w.x), std::max(s.aabb.max.y, w.y), std::max(s.aabb.max.z, w.z)};
    }
    return s;
}

void expectNear(const Bounds& a, const Bounds& b, const char* what, int step) {
    const float tol = 1e-3f;
    EXPECT_TRUE(std::abs(a.min.x - b.min.x) < tol && std::abs(a.min.y - b.min.y) < tol &&
                std::abs(a.min.z - b.min.z) < tol && std::abs(a.max.x - b.max.x) < tol &&
                std::abs(a.max.y - b.max.y) < tol && std::abs(a.max.z - b.max.z) < tol)
        << what << " at step " << step;
}

// The grids of the moving and of the still colliders find exactly the pairs an all-pairs test of
// freshly worked-out shapes finds, step after step, while objects, their parents and the colliders'
// own values change, colliders that stood still long enough to join the still grid move again, are
// switched off and on or turn from solid to trigger and back, and colliders come into play.
TEST_F(TriggerTest, GridsAndCachedShapesAgreeWithAllPairsWhileThingsMove) {
    Random::InitState(7);
    std::vector<GameObject*> groups;
    for (int i = 0; i < 6; ++i) groups.push_back(objectAt("group", {Random::Range(-10.0f, 10.0f), 0, 0}));
    groups[1]->transform()->setLocalScale({2, 1, 2});
    groups[2]->transform()->setEulerAngles({0, 90, 0});
    groups[3]->SetParent(groups[2]); // two levels
    std::vector<Collider*> all;
    for (int i = 0; i < 80; ++i) {
        const Vector3 at{Random::Range(-20.0f, 20.0f), Random::Range(-1.0f, 1.0f), Random::Range(-20.0f, 20.0f)};
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto* s = body<SphereCollider>("s", at, i % 4 == 0);
            s->radius = Random::Range(0.2f, 3.0f);
            c = s;
        } else {
            auto* b = body("b", at, i % 5 == 0);
            b->size = {Random::Range(0.2f, 6.0f), 1.0f, Random::Range(0.2f, 6.0f)};
            b->transform()->setEulerAngles({0, 90.0f * static_cast<float>(i % 4), 0});
            c = b;
        }
        if (i % 2 == 1) c->gameObject()->SetParent(groups[static_cast<size_t>(i) % groups.size()]);
        all.push_back(c);
    }
    // Every collider's current partners, from the notices.
    std::set<std::pair<const void*, const void*>> seen;
    struct Tracker : Component {
        std::set<std::pair<const void*, const void*>>* seen;
        void OnTriggerEnter(Collider* o) override { seen->insert({GetComponent<Collider>(), o}); }
        void OnTriggerExit(Collider* o) override { seen->erase({GetComponent<Collider>(), o}); }
    };
    for (Collider* c : all) c->gameObject()->AddComponent<Tracker>()->seen = &seen;
    for (int stepNo = 0; stepNo < 100; ++stepNo) {
        for (size_t i = 0; i < all.size(); i += 4) {
            Transform* t = all[i]->transform();
            t->setPosition(t->position() + Vector3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)});
        }
        Transform* g = groups[static_cast<size_t>(stepNo) % groups.size()]->transform();
        g->setLocalPosition(g->localPosition() + Vector3{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)});
        if (stepNo % 7 == 3) g->setLocalEulerAngles({0, 90.0f * static_cast<float>(stepNo % 4), 0});
        if (stepNo % 11 == 5) all[static_cast<size_t>(stepNo) % 80]->center = {0, 0, Random::Range(-2.0f, 2.0f)};
        if (stepNo % 13 == 6) static_cast<BoxCollider*>(all[1])->size.x = Random::Range(0.5f, 8.0f);
        if (stepNo == 20) all[5]->setEnabled(false);
        if (stepNo == 30) all[7]->gameObject()->SetParent(groups[4], false);
        if (stepNo == 40) groups[3]->SetParent(groups[0]);
        // all[10], all[30], all[50] and all[70] are triggers that stand still from the start.
        if (stepNo == 65) all[10]->transform()->setPosition(all[50]->transform()->position());
        if (stepNo == 50 || stepNo == 60) all[2]->isTrigger = !all[2]->isTrigger; // a still solid
        if (stepNo == 70) all[30]->setEnabled(false);
        if (stepNo == 75) all[30]->setEnabled(true);
        if (stepNo == 80 || stepNo == 85) {
            all.push_back(body("late", all[70]->transform()->position(), stepNo == 85));
            all.back()->gameObject()->AddComponent<Tracker>()->seen = &seen;
        }
        physicsStep();
        std::set<std::pair<const void*, const void*>> expected;
        for (Collider* x : all) {
            expectNear(x->bounds(), freshShape(*x).aabb, "cached shape", stepNo);
            for (Collider* y : all) {
                if (x == y || !(x->isTrigger || y->isTrigger) || !x->participates() || !y->participates()) continue;
                if (freshShape(*x).Overlaps(freshShape(*y))) expected.insert({x, y});
            }
        }
        ASSERT_EQ(seen, expected) << "step " << stepNo;
    }
}

// The step asks for a shape again only after a move (of the object or one above it) or a change
// of the collider's values; a shape another caller made in between is the one it uses.
TEST_F(TriggerTest, MovesAboveAndValuesChangedBetweenStepsReachTheStep) {
    body("door", {0, 0, 0}, true);
    GameObject* grand = objectAt("grand", {20, 0, 0});
    GameObject* parent = objectAt("parent", {20, 0, 0}, grand);
    BoxCollider* carried = body("carried", {0, 0, 0}, false);
    carried->gameObject()->SetParent(parent, false);
    BoxCollider* wall = body("wall", {5, 0, 0}, false);
    physicsStep();
    EXPECT_TRUE(take().empty());

    grand->transform()->setLocalPosition({0.5f, 0, 0}); // two levels up
    physicsStep();
    EXPECT_EQ(take(), (Lines{"door enter carried", "carried enter door"}));

    wall->center = {-5, 0, 0};
    (void)wall->bounds(); // the shape is made again here, before the step
    physicsStep();
    EXPECT_EQ(take(), (Lines{"door enter wall", "wall enter door"}));
    physicsStep();
    EXPECT_TRUE(take().empty()) << "nothing moved: no notices";
}

struct ShapeCase {
    const char* what;
    bool sphereA;
    Vector3 atA;
    float yawA;
    bool sphereB;
    Vector3 atB;
    bool overlap;
};

TEST_F(TriggerTest, ShapeOverlaps) {
    // Unit boxes and spheres of radius 0.5.
    const ShapeCase cases[] = {
        {"spheres touching", true, {0, 0, 0}, 0, true, {1.0f, 0, 0}, true},
        {"spheres apart", true, {0, 0, 0}, 0, true, {1.01f, 0, 0}, false},
        {"sphere off a box corner", false, {0, 0, 0}, 0, true, {0.9f, 0, 0.9f}, false},
        {"sphere at a box face", false, {0, 0, 0}, 0, true, {0.99f, 0, 0}, true},
        {"sphere at a turned box's corner", false, {0, 0, 0}, 45, true, {1.1f, 0, 0}, true},
        {"boxes apart", false, {0, 0, 0}, 0, false, {1.01f, 0, 0}, false},
        {"boxes sharing a face", false, {0, 0, 0}, 90, false, {1.0f, 0, 0}, true},
    };
    for (const auto& k : cases) {
        World::Get().Reset(1);
        auto make = [&](bool sphere, Vector3 at, float yaw) -> Collider* {
            GameObject* g = objectAt("x", at);
            g->transform()->setEulerAngles({0, yaw, 0});
            if (sphere) return g->AddComponent<SphereCollider>();
            return g->AddComponent<BoxCollider>();
        };
        Collider* a = make(k.sphereA, k.atA, k.yawA);
        Collider* b = make(k.sphereB, k.atB, 0);
        EXPECT_EQ(a->worldShape().Overlaps(b->worldShape()), k.overlap) << k.what;
    }
}

} // namespace
