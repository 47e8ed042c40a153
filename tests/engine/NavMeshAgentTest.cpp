// The navigation-agent stand-in: straight-line walks on the physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;

class NavMeshAgentTest : public engine::test::EngineTest {
protected:
    engine::NavMeshAgent* makeAgent(Vector3 at = {}, engine::GameObject* parent = nullptr) {
        return objectAt("walker", at, parent)->AddComponent<engine::NavMeshAgent>();
    }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) frame(1.0f / 30.0f);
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

// Agents at rest are not stepped; the step after arriving still clears the velocity, and an agent
// that rested for a while walks again on its next destination.
TEST_F(NavMeshAgentTest, RestingAgentsWakeOnANewDestination) {
    auto* first = makeAgent();
    auto* second = makeAgent({3, 0, 0});
    first->acceleration = second->acceleration = 0;
    first->speed = second->speed = 1.0f;
    second->SetDestination({3, 0, 0.03f});
    physicsSteps(2); // 0.02 then the last 0.01: arrives with a velocity
    EXPECT_FALSE(second->hasPath());
    EXPECT_NEAR(second->velocity().z, 0.5f, 1e-4f);
    physicsSteps(1);
    EXPECT_EQ(second->velocity(), Vector3::zero());
    physicsSteps(10);
    second->SetDestination({3, 0, 1});
    first->SetDestination({0, 0, 1});
    physicsSteps(1);
    EXPECT_NEAR(first->transform()->position().z, 0.02f, 1e-6f);
    EXPECT_NEAR(second->transform()->position().z, 0.05f, 1e-6f);
    EXPECT_NEAR(second->velocity().z, 1.0f, 1e-4f);
}

// More agents than one word of the step's bookkeeping, starting their first walks out of creation order
// while others rest, destroyed mid-walk, pausing and walking again: every agent left walks every step.
TEST_F(NavMeshAgentTest, AgentsComingGoingAndPausingInAnyOrderEachWalkEveryStep) {
    constexpr int kAgents = 140;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        agents.push_back(makeAgent({static_cast<float>(i), 0, 0}));
        agents.back()->acceleration = 0; // 0.02 a step
        agents.back()->speed = 1.0f;
    }
    const std::vector<int> gone{2, 33, 64, 65, 127};
    auto isGone = [&](int i) { return std::find(gone.begin(), gone.end(), i) != gone.end(); };
    auto pauses = [](int i) { return i % 4 == 1; };
    auto walk = [&](int i) { ASSERT_TRUE(agents[i]->SetDestination({static_cast<float>(i), 0, 10})); };
    for (int i = kAgents - 1; i >= 0; i -= 2) walk(i); // the odd ones, newest first
    physicsSteps(5);
    for (int i = 0; i < kAgents; ++i)
        if (pauses(i)) agents[i]->ResetPath();
    for (int i = 0; i < kAgents; i += 2) walk(i); // the even ones join between walking and resting ones
    for (int i : gone) engine::GameObject::Destroy(agents[i]->gameObject());
    physicsSteps(10);
    std::vector<float> expected(kAgents);
    for (int i = 0; i < kAgents; ++i) expected[i] = (pauses(i) ? 5 : i % 2 ? 15 : 10) * 0.02f;
    auto check = [&](const char* when) {
        for (int i = 0; i < kAgents; ++i) {
            if (!isGone(i)) {
                EXPECT_NEAR(agents[i]->transform()->position().z, expected[i], 1e-4f) << when << ", agent " << i;
            }
        }
    };
    check("after the joins and the destroys");
    for (int i = 0; i < kAgents; ++i)
        if (pauses(i) && !isGone(i)) walk(i);
    physicsSteps(5);
    for (float& z : expected) z += 5 * 0.02f;
    check("after the rested ones walked again");
    EXPECT_NEAR(agents[1]->velocity().z, 1.0f, 1e-4f);
}

// Destroys its targets in the first physics step it sees (before the agents move in it), and notes in each
// step where the watched ones stand.
struct DestroysInItsFixedStep : engine::Component {
    std::vector<engine::Object*> targets;
    std::vector<engine::Transform*> watched;
    std::vector<std::vector<float>> seen;
    void FixedUpdate() override {
        for (engine::Object* t : targets) engine::GameObject::Destroy(t);
        targets.clear();
        seen.emplace_back();
        for (engine::Transform* w : watched) seen.back().push_back(w->position().z);
    }
};

// An agent marked for destruction stands still in the rest of its frame's physics steps, whether the agent,
// its object or an object above it was destroyed; the others walk on.
TEST_F(NavMeshAgentTest, AgentsMarkedForDestructionStandStillUntilTheFrameEnds) {
    auto* carrier = objectAt("carrier", {});
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(makeAgent({static_cast<float>(i), 0, 0}, i == 3 ? carrier : nullptr));
        agents.back()->acceleration = 0; // 0.02 a step
        agents.back()->speed = 1.0f;
        ASSERT_TRUE(agents.back()->SetDestination({static_cast<float>(i), 0, 10}));
    }
    auto* destroyer = objectAt("destroyer", {})->AddComponent<DestroysInItsFixedStep>();
    physicsSteps(3); // the destroyer starts; everyone walks
    for (auto* a : agents) destroyer->watched.push_back(a->transform());
    engine::Transform* kept = agents[1]->transform(); // its agent goes, the object stays
    destroyer->targets = {agents[1], agents[2]->gameObject(), carrier, objectAt("bystander", {})};
    destroyer->seen.clear();
    frame(3.5f * engine::Time::fixedDeltaTime()); // three physics steps
    ASSERT_EQ(destroyer->seen.size(), 3u);
    const std::vector<float>& before = destroyer->seen[0];
    for (size_t step = 1; step < 3; ++step) {
        for (int i = 0; i < 5; ++i) {
            const float walked = (i == 0 || i == 4) ? static_cast<float>(step) * 0.02f : 0.0f;
            EXPECT_NEAR(destroyer->seen[step][i], before[i] + walked, 1e-5f) << "agent " << i << ", step " << step;
        }
    }
    EXPECT_EQ(kept->position().z, before[1]);
}

TEST_F(NavMeshAgentTest, MovesOnlyWithGameTime) {
    auto* a = makeAgent();
    a->acceleration = 0;
    a->speed = 1.0f;
    a->SetDestination({100, 0, 0});
    engine::Time::setTimeScale(0.0f);
    runFor(1.0f);
    EXPECT_EQ(a->transform()->position(), Vector3::zero());
    engine::Time::setTimeScale(2.0f);
    runFor(1.0f);
    EXPECT_NEAR(a->transform()->position().x, 2.0f, 0.05f);
}

// Odd speeds and distances, a target above or below the walker, a scaled and turned parent:
// the walk ends exactly on the destination's X and Z at the walker's own height.
TEST_F(NavMeshAgentTest, StopsExactlyOnTheDestinationAtItsOwnHeight) {
    struct Case {
        Vector3 from, to;
        float speed;
    } cases[] = {
        {{0, 1.8f, 0}, {7.77f, 0, -3.1f}, 3.3f},
        {{-46.07f, 1.804167f, -3.04f}, {12.5f, 9.0f, 40.0f}, 10.0f},
        {{1, 0, 1}, {1.0001f, 0, 1}, 2.0f},
    };
    for (const auto& k : cases) {
        auto* a = makeAgent(k.from);
        a->speed = k.speed;
        ASSERT_TRUE(a->SetDestination(k.to));
        EXPECT_EQ(a->destination(), Vector3(k.to.x, k.from.y, k.to.z));
        const auto corners = a->pathCorners();
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_EQ(corners[0], k.from);
        EXPECT_EQ(corners[1], a->steeringTarget());
        physicsSteps(1);
        EXPECT_EQ(a->transform()->position().y, k.from.y);
        physicsSteps(2000);
        EXPECT_EQ(a->transform()->position(), Vector3(k.to.x, k.from.y, k.to.z));
        EXPECT_FALSE(a->hasPath());
        EXPECT_TRUE(a->pathCorners().empty());
    }

    auto* holder = objectAt("holder", {3, 0, 3});
    holder->transform()->setLocalScale({2, 2, 2});
    holder->transform()->setEulerAngles({0, 30, 0});
    auto* a = makeAgent({5, 1, 5}, holder);
    a->SetDestination({-2.5f, 1, 8});
    physicsSteps(500);
    const Vector3 p = a->transform()->position();
    EXPECT_NEAR(p.x, -2.5f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 8.0f, 1e-5f);
}

// updateRotation switched on in the middle of a walk that did not turn the walker: the next step faces
// the heading (then the facing stays while the heading does).
TEST_F(NavMeshAgentTest, FacesItsHeadingOnceUpdateRotationComesOnMidWalk) {
    auto* a = makeAgent();
    a->updateRotation = false;
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    physicsSteps(3);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 0.0f, 1e-3f); // as it was made: facing +Z
    a->updateRotation = true;
    physicsSteps(1);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 1e-3f); // faces +X
    physicsSteps(3);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

// A walk that goes on from step to step takes each change of the agent's values at the very next step.
TEST_F(NavMeshAgentTest, AWalkGoingOnTakesChangedValuesAtTheNextStep) {
    struct Case {
        const char* what;
        void (*change)(engine::NavMeshAgent&);
        float moved; // along +X in the next step
        bool walking;
        float facingY; // degrees
    };
    const Case cases[] = {
        {"faster", [](engine::NavMeshAgent& a) { a.speed = 2; }, 0.04f, true, 0},
        {"accelerating", [](engine::NavMeshAgent& a) { a.speed = 3, a.acceleration = 5; }, 1.1f * 0.02f, true, 0},
        {"stopped", [](engine::NavMeshAgent& a) { a.isStopped = true; }, 0.0f, true, 0},
        {"within its stopping distance", [](engine::NavMeshAgent& a) { a.stoppingDistance = 100; }, 0.0f, false, 0},
        {"turning on", [](engine::NavMeshAgent& a) { a.updateRotation = true; }, 0.02f, true, 90},
    };
    for (const Case& c : cases) {
        engine::World::Get().Reset(1);
        auto* a = makeAgent();
        a->acceleration = 0, a->speed = 1, a->updateRotation = false;
        ASSERT_TRUE(a->SetDestination({10, 0, 0}));
        physicsSteps(3);
        const float x = a->transform()->position().x;
        c.change(*a);
        physicsSteps(1);
        EXPECT_NEAR(a->transform()->position().x - x, c.moved, 1e-6f) << c.what;
        EXPECT_NEAR(a->velocity().x, c.moved / 0.02f, 1e-4f) << c.what;
        EXPECT_EQ(a->hasPath(), c.walking) << c.what;
        EXPECT_NEAR(a->transform()->eulerAngles().y, c.facingY, 1e-3f) << c.what;
    }
}

// Under a turned and scaled parent, each step of a straight walk moves it along its heading in the world.
TEST_F(NavMeshAgentTest, AWalkUnderATurnedParentFollowsItsHeadingInTheWorld) {
    engine::GameObject* parent = objectAt("parent", {1, 0, 2});
    parent->transform()->setLocalEulerAngles({0, 90, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    auto* a = makeAgent({}, parent);
    a->acceleration = 0, a->speed = 1;
    const Vector3 start = a->transform()->position();
    ASSERT_TRUE(a->SetDestination({start.x, 0, start.z + 5}));
    for (int step = 1; step <= 5; ++step) {
        physicsSteps(1);
        const Vector3 at = a->transform()->position();
        EXPECT_NEAR(at.x, start.x, 1e-5f) << step;
        EXPECT_NEAR(at.z, start.z + 0.02f * static_cast<float>(step), 1e-5f) << step;
        const Vector3 fromLocal = parent->transform()->TransformPoint(a->transform()->localPosition());
        EXPECT_NEAR(fromLocal.x, at.x, 1e-5f) << step;
        EXPECT_NEAR(fromLocal.z, at.z, 1e-5f) << step;
    }
}

// Destinations given between two steps: a new one is headed for in the next step; one given away and
// back again leaves the walk exactly as it was (the same bits as a walk never sent away).
TEST_F(NavMeshAgentTest, ADestinationGivenBetweenStepsIsHeadedForAtOnce) {
    // Under a turned, scaled parent: working the walk out again from the transform would round otherwise.
    auto* holder = objectAt("holder", {0.37f, 0, 0.11f});
    holder->transform()->setLocalEulerAngles({0, 33, 0});
    holder->transform()->setLocalScale({1.7f, 1.7f, 1.7f});
    const Vector3 start{1.3f, 0, -0.7f}, goal{7.3f, 0, 11.9f}, other{-9.1f, 0, 4.4f};
    engine::NavMeshAgent* straight = makeAgent(start, holder);
    engine::NavMeshAgent* detour = makeAgent(start, holder);
    engine::NavMeshAgent* sentAway = makeAgent(start, holder);
    for (engine::NavMeshAgent* a : {straight, detour, sentAway}) {
        a->speed = 2.7f;
        ASSERT_TRUE(a->SetDestination(goal));
    }
    for (int round = 0; round < 3; ++round) {
        physicsSteps(3);
        ASSERT_TRUE(detour->SetDestination(other));
        ASSERT_TRUE(detour->SetDestination(goal));
        physicsSteps(1);
        const Vector3 p = straight->transform()->position(), q = detour->transform()->position();
        EXPECT_TRUE(engine::SameBits(p, q)) << "round " << round;
        const Vector3 v = straight->velocity(), w = detour->velocity();
        EXPECT_TRUE(engine::SameBits(v, w)) << "round " << round;
    }
    const Vector3 at = sentAway->transform()->position();
    ASSERT_TRUE(sentAway->SetDestination(other));
    physicsSteps(1);
    const Vector3 v = sentAway->velocity().normalized(),
                  toOther = Vector3{other.x - at.x, 0, other.z - at.z}.normalized();
    EXPECT_NEAR(v.x, toOther.x, 1e-4f);
    EXPECT_NEAR(v.z, toOther.z, 1e-4f);
}

TEST_F(NavMeshAgentTest, DestinationsOffTheWalkableAreaHaveNoPath) {
    const auto tpl = engine::Template::ParseText("Floor", R"({"components": [
        {"type": "WalkableArea", "properties": {"rects": [[0, 0, 10, 2], [8, 0, 10, 20]]}}]})",
                                                 nullptr);
    ASSERT_TRUE(tpl);
    tpl->Instantiate();
    auto* a = makeAgent({1, 0, 1});
    struct Case {
        Vector3 to;
        bool reachable;
    } cases[] = {{{9, 5, 19}, true}, {{10, 0, 20}, true}, {{5, 0, 5}, false}, {{-0.01f, 0, 1}, false}};
    for (const auto& k : cases) {
        a->SetDestination({2, 0, 1});
        EXPECT_EQ(a->SetDestination(k.to), k.reachable) << k.to.x << "," << k.to.z;
        EXPECT_EQ(a->hasPath(), k.reachable); // a refused destination also drops the old path
    }
    physicsSteps(10);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 1));
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
}

// A refused point asked again gets the answer the floor gives now, and a refusal always leaves the agent still.
TEST_F(NavMeshAgentTest, ARefusedPointAskedAgainFollowsTheFloorAsItIsNow) {
    const Vector3 off{5, 0, 5};
    struct Case {
        const char* between;
        bool reachable;
    } cases[] = {{"nothing", false},
                 {"the rects grew", true},
                 {"the area was destroyed", true},
                 {"the area was disabled", true},
                 {"a walk ended there", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.between);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        auto* area = floor->AddComponent<engine::WalkableArea>();
        area->setRects({{0, 0, 10, 2}});
        engine::GameObject::Create("Wide")->AddComponent<engine::WalkableArea>()->setRects({{-20, -20, 20, 20}});
        auto* a = makeAgent({1, 0, 1});
        a->speed = 10.0f;
        a->acceleration = 0.0f; // one step reaches the near point
        EXPECT_FALSE(a->SetDestination(off));
        const std::string what = k.between;
        if (what == "the rects grew") area->setRects({{0, 0, 10, 2}, {0, 0, 10, 10}});
        if (what == "the area was destroyed") engine::GameObject::Destroy(floor);
        if (what == "the area was disabled") area->setEnabled(false);
        if (what == "a walk ended there") {
            ASSERT_TRUE(a->SetDestination({1.1f, 0, 1}));
            physicsSteps(1);
            ASSERT_FALSE(a->hasPath());
            ASSERT_NE(a->velocity(), Vector3::zero()); // the arrival step's
        }
        EXPECT_EQ(a->SetDestination(off), k.reachable);
        EXPECT_EQ(a->hasPath(), k.reachable);
        if (!k.reachable) { EXPECT_EQ(a->velocity(), Vector3::zero()); }
        engine::test::ResetEngineState();
    }
}

TEST_F(NavMeshAgentTest, TemplateProperties) {
    const auto tpl = engine::Template::ParseText("Walker", R"({"children": [
        {"name": "early", "components": [{"type": "NavMeshAgent", "properties":
            {"speed": 2, "acceleration": 0, "angularSpeed": 360, "stoppingDistance": 0.25, "enabled": false}}]}]})",
                                                 nullptr);
    ASSERT_TRUE(tpl);
    engine::GameObject* root = tpl->Instantiate();
    auto* early = root->transform()->Find("early")->gameObject()->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(early);
    EXPECT_EQ(early->speed, 2.0f);
    EXPECT_EQ(early->acceleration, 0.0f);
    EXPECT_EQ(early->angularSpeed, 360.0f);
    EXPECT_EQ(early->stoppingDistance, 0.25f);
    EXPECT_FALSE(early->enabled());
    EXPECT_FALSE(early->SetDestination({1, 0, 0}));
}

} // namespace

namespace walks {
// What moves a walker between two of its steps, besides its own walk.
enum class Push { Itself, Parent, ParentTurned, WalkingParent, ParentAfterAnEarlierRow, ParentWithASecondAgent };
struct PushCase {
    const char* what;
    Push push;
};
} // namespace walks

// A walk goes on from where the walker really stands after something else moved it, its parent, or
// its parent's own walk in the same step: never from where its last step left it.
TEST_F(NavMeshAgentTest, AWalkGoesOnFromWhereAMoveFromElsewherePutTheWalker) {
    using walks::Push;
    const walks::PushCase cases[] = {{"moved itself", Push::Itself},
                                     {"parent moved", Push::Parent},
                                     {"parent turned", Push::ParentTurned},
                                     {"parent walks in the same step", Push::WalkingParent},
                                     // The step's rows moved, or two rows on the walker's object:
                                     {"parent moved after an older agent's first walk", Push::ParentAfterAnEarlierRow},
                                     {"parent moved, a second agent on the walker", Push::ParentWithASecondAgent}};
    for (const auto& c : cases) {
        engine::World::Get().Reset(1);
        engine::GameObject* parent = objectAt("parent", {});
        engine::NavMeshAgent* carrier = nullptr;
        if (c.push == Push::WalkingParent) {
            carrier = parent->AddComponent<engine::NavMeshAgent>(); // made first: steps first
            carrier->acceleration = 0;
            carrier->speed = 3;
            carrier->updateRotation = false;
        }
        engine::NavMeshAgent* older = c.push == Push::ParentAfterAnEarlierRow ? makeAgent({50, 0, 0}) : nullptr;
        auto* a = makeAgent({}, parent);
        a->acceleration = 0; // full speed at once: each step moves speed * 0.02
        a->speed = 1;
        const Vector3 goal{0, 0, 20};
        ASSERT_TRUE(a->SetDestination(goal));
        if (c.push == Push::ParentWithASecondAgent) {
            auto* second = a->gameObject()->AddComponent<engine::NavMeshAgent>();
            ASSERT_TRUE(second->SetDestination({5, 0, 5}));
            second->ResetPath(); // its row stays, at rest
        }
        physicsSteps(3); // walking, its walk kept from step to step
        engine::Transform* t = a->transform();
        if (older) { ASSERT_TRUE(older->SetDestination({50, 0, 5})); }
        switch (c.push) {
        case Push::Itself: t->setPosition(t->position() + Vector3{4, 0, 0}); break;
        case Push::Parent:
        case Push::ParentAfterAnEarlierRow:
        case Push::ParentWithASecondAgent: parent->transform()->setLocalPosition({-3, 0, 1}); break;
        case Push::ParentTurned: parent->transform()->setLocalEulerAngles({0, 90, 0}); break;
        case Push::WalkingParent: ASSERT_TRUE(carrier->SetDestination({-30, 0, 0})); break;
        }
        const Vector3 before = t->position();
        Vector3 expected = before;
        if (c.push == Push::WalkingParent) expected.x -= 3 * 0.02f; // carried along before its own step
        const Vector3 toGoal = Vector3{goal.x - expected.x, 0, goal.z - expected.z}.normalized();
        expected = expected + toGoal * 0.02f;
        physicsSteps(1);
        const Vector3 at = t->position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(at.z, expected.z, 1e-4f) << c.what;
    }
}
