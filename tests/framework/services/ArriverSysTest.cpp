// Move orders: arrival rule, replacement, completions that change the order list, objects that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/services/ArriverSys.h"
#include "framework/services/ExpandNavMesh.h"
#include "support/GameTest.h"

using namespace prison;
using engine::GameObject;
using engine::Vector3;

namespace {

// Drives the move-order service in fixed steps with walkers that carry a navigation agent, and
// collects the completions that ran in a shared list of strings. An order goes in through
// AddMover, is advanced on each fixed step, and leaves both the list and the per-object dictionary
// when it arrives, is replaced, is cancelled, or loses its walker or target. The service must be
// initialised and stepped once before orders are given. Many tests look at both containers, since
// an order left in one of them would be a stale entry.
class ArriverSysTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sys = ArriverSys::Instance();
        sys->Init();
        driver.step(); // the service starts
    }
    // Acceleration is set to 0 so that distances follow from speed and time alone: ten fixed steps
    // at speed 5 cover 1 unit, which is 0.02 s a step.
    GameObject* walker(Vector3 at, std::string name = "walker") {
        GameObject* g = GameObject::Create(std::move(name));
        g->transform()->setPosition(at);
        g->AddComponent<engine::NavMeshAgent>()->acceleration = 0;
        return g;
    }
    // Each driver step is exactly one fixed delta long, so n stands for the number of times orders
    // are advanced.
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) driver.step(engine::Time::fixedDeltaTime());
    }
    ArriverSys* sys = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ArriverSysTest, FollowOrderSteersToAMovingTargetAndArrivesStrictlyBelowTheDistance) {
    GameObject* g = walker({0, 0, 0});
    GameObject* target = GameObject::Create("target");
    target->transform()->setPosition({10, 0, 0});
    sys->AddMover(
        g, target->transform(), [&] { calls.push_back("arrived"); }, 5.0f, 3.0f);
    physicsSteps(10); // 1 unit walked toward x
    // The target moves after the order was given; the next step must pick up the new position, so
    // the order follows the transform and not a copied point.
    target->transform()->setPosition({1, 0, 10});
    physicsSteps(1);
    auto* nav = g->GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(nav->destination(), Vector3(1, 0, 10));
    EXPECT_FLOAT_EQ(nav->speed, 5.0f);
    EXPECT_TRUE(calls.empty());

    // Exactly 3 away is not arrival.
    target->transform()->setPosition(g->transform()->position() + Vector3(0, 0, 3));
    nav->isStopped = true;
    // The service is called directly instead of through the driver, so the agent does not walk and
    // the distance stays at 3. A driver step could bring it closer and turn the boundary case into
    // an arrival.
    sys->FixedUpdate();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(nav->isStopped); // every step starts the agent again
    target->transform()->setPosition(g->transform()->position() + Vector3(0, 0, 2.99f));
    physicsSteps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"arrived"});
    EXPECT_EQ(nav->destination(), g->transform()->position()); // stops where it is
    EXPECT_TRUE(sys->moverLst.empty());
    EXPECT_TRUE(sys->obj2MoverDic.empty());
    // Further steps must not run the completion again, as the order left the list on arrival.
    physicsSteps(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ArriverSysTest, NewOrderReplacesTheOldAndArrivalInPlaceIsImmediate) {
    GameObject* g = walker({0, 0, 0});
    sys->AddMover(
        g, Vector3{10, 0, 0}, [&] { calls.push_back("first"); }, 1.0f, 0.5f);
    // The walker stands 0.1 from this point, inside the 0.5 distance, so the order completes on
    // the first step without walking. The first order had 9.5 units to go and is dropped without
    // its completion.
    sys->AddMover(
        g, Vector3{0, 0, 0.1f}, [&] { calls.push_back("second"); }, 1.0f, 0.5f);
    EXPECT_EQ(sys->moverLst.size(), 1u);
    physicsSteps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    physicsSteps(20);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(ArriverSysTest, OrdersAfterAnArrivalAreAdvancedInTheSameStep) {
    GameObject* a = walker({0, 0, 0}, "a");
    GameObject* b = walker({0, 0, 0}, "b");
    sys->AddMover(
        a, Vector3{0, 0, 0}, [&] { calls.push_back("a"); }, 1.0f, 1.0f);
    // This order sits behind a's in the list. When a's order is removed in the middle of the walk,
    // b's moves up to its place, and the walk must not skip it. With 5 units to go and a distance
    // of 1 it cannot arrive in the same step.
    sys->AddMover(
        b, Vector3{5, 0, 0}, [&] { calls.push_back("b"); }, 2.0f, 1.0f);
    physicsSteps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_EQ(b->GetComponent<engine::NavMeshAgent>()->destination(), Vector3(5, 0, 0));
    EXPECT_GT(b->transform()->position().x, 0.0f);
    ASSERT_EQ(sys->moverLst.size(), 1u);
    EXPECT_EQ(sys->moverLst[0]->moverObj.get(), b);
}

TEST_F(ArriverSysTest, CompletionThatOrdersTheSameObjectAgainKeepsTheNewOrder) {
    GameObject* g = walker({0, 0, 0});
    sys->AddMover(
        g, Vector3{0, 0, 0},
        [&] {
            calls.push_back("leg 1");
            // The new order is registered for the same object while the old one is still
            // completing. Removing the old order by its object after the callback would take the
            // new one with it, and leg 2 would never run.
            sys->AddMover(
                g, Vector3{1, 0, 0}, [&] { calls.push_back("leg 2"); }, 5.0f, 0.1f);
        },
        1.0f, 0.5f);
    physicsSteps(1);
    EXPECT_EQ(calls, std::vector<std::string>{"leg 1"});
    ASSERT_EQ(sys->obj2MoverDic.size(), 1u);
    EXPECT_EQ(sys->moverLst.size(), 1u);
    // Leg 2 has about 0.9 units to cover at 0.1 a step, so roughly ten steps; twenty leave room.
    physicsSteps(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"leg 1", "leg 2"}));
    EXPECT_TRUE(sys->moverLst.empty());
}

TEST_F(ArriverSysTest, CompletionsThatRemoveOrAddOtherOrdersKeepTheWalkWhole) {
    GameObject* a = walker({0, 0, 0}, "a");
    GameObject* b = walker({0, 0, 0}, "b");
    GameObject* c = walker({0, 0, 0}, "c");
    GameObject* d = walker({0, 0, 0}, "d");
    // All four objects stand on their targets, so each order still registered when the walk
    // reaches it completes in this one step. The callback changes the list both ahead of the walk
    // and at its end.
    sys->AddMover(
        a, Vector3{0, 0, 0},
        [&] {
            calls.push_back("a");
            sys->DeleMover(b); // the next order in the list
            sys->AddMover(
                d, Vector3{0, 0, 0}, [&] { calls.push_back("d"); }, 1.0f, 1.0f);
        },
        1.0f, 1.0f);
    sys->AddMover(
        b, Vector3{0, 0, 0}, [&] { calls.push_back("b"); }, 1.0f, 1.0f);
    // The returned handle is kept so that there is still a pointer to pass once the order has left
    // the list.
    auto cOrder = sys->AddMover(
        c, Vector3{0, 0, 0}, [&] { calls.push_back("c"); }, 1.0f, 1.0f);
    physicsSteps(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"})); // added during the walk: walked too
    EXPECT_TRUE(sys->moverLst.empty());
    EXPECT_TRUE(sys->obj2MoverDic.empty());
    sys->DeleMover(cOrder.get()); // no longer registered: nothing happens
    // The cast selects the overload that takes an object; a bare nullptr would fit more than one
    // pointer type. A null object is simply ignored.
    sys->DeleMover(static_cast<GameObject*>(nullptr));
}

TEST_F(ArriverSysTest, ExpandNavMeshCancelsTheOrderWithoutCompletion) {
    GameObject* g = walker({0, 0, 0});
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->setPosition({0, 0, 4});
    sys->AddMover(
        g, Vector3{1, 0, 0}, [&] { calls.push_back("done"); }, 1.0f, 0.5f);
    auto* nav = g->GetComponent<engine::NavMeshAgent>();
    // Sending the agent to a transform drops its order at once, without a step, and sets the
    // transform's position as destination.
    ExpandNavMesh::SetDestination(nav, spot->transform());
    EXPECT_TRUE(sys->moverLst.empty());
    EXPECT_EQ(nav->destination(), Vector3(0, 0, 4));

    sys->AddMover(
        g, Vector3{1, 0, 0}, [&] { calls.push_back("done"); }, 1.0f, 0.5f);
    // The last argument decides about the order: with false it stays registered although the
    // destination was changed, with true it is cancelled.
    ExpandNavMesh::SetDestination(nav, Vector3{0, 0, 2}, false);
    EXPECT_EQ(sys->moverLst.size(), 1u);
    ExpandNavMesh::SetDestination(nav, Vector3{0, 0, 2}, true);
    EXPECT_TRUE(sys->moverLst.empty());
    // 200 steps are 4 s, far more than the 0.5 units at speed 1 the orders needed, so a surviving
    // order would have had time to complete.
    physicsSteps(200);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ArriverSysTest, OrdersOfObjectsOrTargetsThatAreGoneAreDroppedWithOneLine) {
    // An empty scene is enough here: loading it takes the walkers away and puts nothing in their
    // place.
    engine::SceneManager::Register("Game", [] {});
    GameObject* a = walker({0, 0, 0}, "a");
    GameObject* b = walker({0, 0, 0}, "b");
    GameObject* noAgent = GameObject::Create("noAgent");
    GameObject* target = GameObject::Create("target");
    target->transform()->setPosition({5, 0, 0});
    sys->AddMover(
        a, Vector3{9, 0, 0}, [&] { calls.push_back("a"); }, 1.0f, 0.5f);
    sys->AddMover(
        b, target->transform(), [&] { calls.push_back("b"); }, 1.0f, 0.5f);
    // This object has no agent, so its order is dropped with a log line on the first step, even
    // though it already stands on its target.
    sys->AddMover(
        noAgent, Vector3{0, 0, 0}, [&] { calls.push_back("noAgent"); }, 1.0f, 0.5f);
    physicsSteps(1);
    EXPECT_EQ(loggedCount("nav为空"), 1);
    EXPECT_EQ(sys->moverLst.size(), 2u);

    GameObject::Destroy(target);
    // Several steps with a count of 1 show that the order is removed together with its log line
    // and does not complain on each step.
    physicsSteps(3);
    EXPECT_EQ(loggedCount("目标为空"), 1);

    // The service outlives the scene; its walker does not.
    engine::SceneManager::LoadScene("Game");
    driver.step();
    EXPECT_EQ(ArriverSys::Instance(), sys);
    physicsSteps(3);
    // The count runs over the whole test: one line from the object without an agent, and one from
    // walker a, which went with the old scene.
    EXPECT_EQ(loggedCount("nav为空"), 2);
    EXPECT_TRUE(sys->moverLst.empty());
    EXPECT_TRUE(sys->obj2MoverDic.empty());
    EXPECT_TRUE(calls.empty());
}

} // namespace
