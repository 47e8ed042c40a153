// The navigation-agent stand-in: straight-line walks on the physics step.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;

class NavMeshAgentTest : public prison::testing::EngineTest {
protected:
    engine::NavMeshAgent* makeAgent(Vector3 at = {}) {
        auto* g = engine::GameObject::Create("walker");
        g->transform()->setPosition(at);
        return g->AddComponent<engine::NavMeshAgent>();
    }
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) driver.step(engine::Time::fixedDeltaTime());
    }
};

TEST_F(NavMeshAgentTest, AcceleratesThenStopsExactlyOnTheDestination) {
    auto* a = makeAgent();
    a->speed = 2.0f;
    a->acceleration = 50.0f; // full speed after two steps
    ASSERT_TRUE(a->SetDestination({1, 0, 0}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 1.0f);
    physicsSteps(1);
    EXPECT_NEAR(a->transform()->position().x, 0.02f, 1e-6f); // 1 unit/s after 0.02 s
    EXPECT_NEAR(a->velocity().x, 1.0f, 1e-4f);
    physicsSteps(1);
    EXPECT_NEAR(a->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 1e-3f); // faces +X
    physicsSteps(40);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 0));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
    EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavMeshAgentTest, StoppedWarpedDisabledAndStoppingDistance) {
    auto* a = makeAgent();
    a->acceleration = 0; // full speed at once
    a->speed = 1.0f;
    a->SetDestination({0, 0, 10});
    a->isStopped = true;
    physicsSteps(5);
    EXPECT_EQ(a->transform()->position(), Vector3::zero());
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    physicsSteps(5);
    EXPECT_NEAR(a->transform()->position().z, 0.1f, 1e-5f);

    EXPECT_TRUE(a->Warp({5, 0, 5}));
    EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 5));
    EXPECT_FALSE(a->hasPath());

    a->SetDestination({5, 0, 6});
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->hasPath()); // a parked object starts still
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    a->gameObject()->SetActive(true);
    physicsSteps(3);
    EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 5));

    a->stoppingDistance = 0.5f;
    a->speed = 10.0f;
    a->SetDestination({5, 0, 8});
    physicsSteps(20);
    EXPECT_NEAR(a->transform()->position().z, 7.6f, 1e-4f); // first position within 0.5
    EXPECT_FALSE(a->hasPath());
}

TEST_F(NavMeshAgentTest, MovesOnlyWithGameTime) {
    auto* a = makeAgent();
    a->acceleration = 0;
    a->speed = 1.0f;
    a->SetDestination({100, 0, 0});
    engine::Time::setTimeScale(0.0f);
    driver.runFor(1.0f);
    EXPECT_EQ(a->transform()->position(), Vector3::zero());
    engine::Time::setTimeScale(2.0f);
    driver.runFor(1.0f);
    EXPECT_NEAR(a->transform()->position().x, 2.0f, 0.05f);
}

} // namespace
