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

// The sweep finds exactly the pairs an all-pairs test finds, step after step.
TEST_F(TriggerTest, SweepAgreesWithAllPairsWhileThingsMove) {
    Random::InitState(7);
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
    for (int stepNo = 0; stepNo < 40; ++stepNo) {
        for (size_t i = 0; i < all.size(); i += 2) {
            Transform* t = all[i]->transform();
            t->setPosition(t->position() + Vector3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)});
        }
        if (stepNo == 20) all[5]->setEnabled(false);
        physicsStep();
        std::set<std::pair<const void*, const void*>> expected;
        for (Collider* x : all)
            for (Collider* y : all) {
                if (x == y || !(x->isTrigger || y->isTrigger) || !x->participates() || !y->participates()) continue;
                if (detail::WorldShape::Of(*x).Overlaps(detail::WorldShape::Of(*y))) expected.insert({x, y});
            }
        ASSERT_EQ(seen, expected) << "step " << stepNo;
    }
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
        EXPECT_EQ(detail::WorldShape::Of(*a).Overlaps(detail::WorldShape::Of(*b)), k.overlap) << k.what;
    }
}

} // namespace
