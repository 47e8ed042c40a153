// The prisoner agent: stops with their own events, pass-through points, the end of a queue walk, a queue
// spot off the floor, the goal point of a walk, speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/presentation/Animator.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/prisoners/PrisonTest.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

class PrisonerTest : public testing::PrisonTest {};

// Two stops before the first delay has run: each broadcasts its own event, once.
TEST_F(PrisonerTest, EachStopBroadcastsItsOwnEvent) {
    BuildPrison(1);
    events.Record<EventDefine::RestaurantFinishedSendToPM, EventDefine::InfirmaryFinishedSendToPM>();
    pm->restaurantOpen = pm->infirmaryOpen = pm->vendingMachineOpen = nullptr;
    Prisoner* p = NewPrisoner();
    p->PlayAction("isEat");
    EXPECT_TRUE(p->animator->GetBool("isEat"));
    p->StopAction("isEat", 1.0f, EventDefine::RestaurantFinishedSendToPM);
    p->StopAction("isCure", 0.5f, EventDefine::InfirmaryFinishedSendToPM);
    EXPECT_FALSE(p->animator->GetBool("isEat"));
    driver.runFor(1.5f);
    const std::vector<std::string> expected{"InfirmaryFinishedSendToPM(ptr)", "RestaurantFinishedSendToPM(ptr)"};
    EXPECT_EQ(events.lines(), expected);
}

// The released prisoner passes the parking points of his chain and returns to the pool at
// its end with his visit state reset.
TEST_F(PrisonerTest, PassesParkingPointsAndLeavesAtTheEnd) {
    BuildPrison(1);
    Prisoner* p = NewPrisoner("PrisonerPoints/ReleasedPoint_1");
    p->workTime = 3;
    p->lastActionType = "Restaurant";
    const std::string model = p->modelName;
    const int parked = PoolMgr::getInstance()->GetPoolSize(model);
    p->setNextPoint(Get<Point>("PrisonerPoints/ReleasedPoint_1"));
    ASSERT_TRUE(WaitFor([&] { return !p->gameObject()->activeSelf(); }, 30, "back in the pool"));
    EXPECT_EQ(p->ArriveSavePoint.get(), Get<Point>("PrisonerPoints/ReleasedEnd"));
    EXPECT_EQ(PoolMgr::getInstance()->GetPoolSize(model), parked + 1);
    EXPECT_EQ(p->workTime, 0);
    EXPECT_EQ(p->lastActionType, "");
}

// A turned-away prisoner shows his bubble and asks for his cell in the frame his queue walk
// ends; an unknown facing keeps the way he walked.
TEST_F(PrisonerTest, OverWaitingQueueWalkEndsAtTheCell) {
    BuildPrison(1);
    events.Record<EventDefine::ArrangePrisonToCell>();
    Prisoner* p = NewPrisoner();
    const engine::Vector3 spot = p->transform()->position() + engine::Vector3{-2.0f, 0.0f, 0.0f};
    p->overWaitFlag = true;
    p->setNextPosition(spot, "sideways");
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::ArrangePrisonToCell) == 1; }, 10, "sent to cell"));
    EXPECT_TRUE(p->isPlayBubble);
    EXPECT_FALSE(p->overWaitFlag);
    EXPECT_FALSE(p->isMovingPosition);
    EXPECT_NEAR(p->transform()->forward().x, -1.0f, 1e-3f);
}

// A queue spot off the walkable floor leaves him standing, facing it, and asking for it every frame.
// Whatever that ask reads may change between two frames: the next frame must then do what the ask
// does from scratch (an own LookAt toward the spot changes no bit of his rotation afterwards).
TEST_F(PrisonerTest, StandingBeforeARefusedSpotFollowsEveryChangeOfWhatTheAskReads) {
    BuildPrison(1);
    auto* area = const_cast<engine::WalkableArea*>(engine::WalkableArea::Current());
    ASSERT_NE(area, nullptr);
    float beyond = 0.0f;
    for (const engine::WalkableArea::Rect& r : area->rects()) beyond = std::max(beyond, r.maxX);
    struct Case {
        const char* between;
        bool walks;   // his agent has a path after the next frame
        bool arrived; // the queue walk is over
    } cases[] = {{"nothing", false, false},
                 {"someone turned him", false, false},
                 {"his parent turned", false, false},
                 {"he was moved", false, false},
                 {"the spot moved", false, false},
                 {"the arrival radius grew", false, true},
                 {"the floor grew to hold the spot", true, false},
                 {"the floor was switched off", true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.between);
        const std::string what = k.between;
        Prisoner* p = NewPrisoner();
        engine::Transform* t = p->transform();
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->transform()->setPosition(t->position());
        p->gameObject()->SetParent(holder);
        const engine::Vector3 spot{beyond + 4.0f, t->position().y, t->position().z + 0.5f};
        p->setNextPosition(spot, "-z");
        driver.steps(3);
        ASSERT_FALSE(p->agent->hasPath());
        ASSERT_TRUE(p->isMovingPosition);

        const std::vector<engine::WalkableArea::Rect> floor = area->rects();
        if (what == "someone turned him") t->setRotation(engine::Quaternion::Euler({0, 37, 0}));
        if (what == "his parent turned") holder->transform()->setRotation(engine::Quaternion::Euler({0, 90, 0}));
        if (what == "he was moved") t->setPosition(t->position() + engine::Vector3{0, 0, 1.5f});
        if (what == "the spot moved") p->targetPosition = spot + engine::Vector3{0, 0, 3};
        if (what == "the arrival radius grew") p->distance = 100.0f;
        if (what == "the floor grew to hold the spot") {
            std::vector<engine::WalkableArea::Rect> more = floor;
            more.push_back({spot.x - 1, spot.z - 1, spot.x + 1, spot.z + 1});
            area->setRects(more);
        }
        if (what == "the floor was switched off") area->setEnabled(false);
        driver.step();

        EXPECT_EQ(p->agent->hasPath(), k.walks);
        EXPECT_EQ(p->isMovingPosition, !k.arrived);
        if (!k.walks && !k.arrived) {
            const engine::Quaternion after = t->localRotation();
            engine::Vector3 toward = p->targetPosition;
            toward.y = t->position().y;
            t->LookAt(toward);
            const engine::Quaternion fresh = t->localRotation();
            EXPECT_EQ(std::memcmp(&after, &fresh, sizeof after), 0) << "he does not face his spot";
        }
        if (what == "the floor grew to hold the spot") area->setRects(floor);
        area->setEnabled(true);
        p->StopAllAction();
        p->gameObject()->SetParent(nullptr);
        engine::GameObject::Destroy(holder);
        driver.step();
    }
}

// A walk to a point reads the point where it is now in every frame, and walks to another point put in
// targetPoint directly (not through setNextPoint) from the next frame on.
TEST_F(PrisonerTest, AWalkToAPointFollowsThePointAndAnotherPutInItsPlace) {
    BuildPrison(1);
    const char* const cases[] = {"another point in its place", "the point moved", "its parent moved"};
    for (const char* what : cases) {
        SCOPED_TRACE(what);
        Prisoner* p = NewPrisoner();
        const engine::Vector3 at = p->transform()->position();
        engine::GameObject* holder = engine::GameObject::Create("GoalHolder");
        auto goal = [&](const char* name, engine::Vector3 offset) {
            engine::GameObject* g = engine::GameObject::Create(name);
            g->SetParent(holder);
            g->transform()->setPosition(at + offset);
            return g->AddComponent<Point>();
        };
        Point* first = goal("GoalA", {2.0f, 0.0f, 0.0f});
        Point* second = goal("GoalB", {0.0f, 0.0f, 2.0f});
        p->setNextPoint(first);
        driver.step();
        ASSERT_TRUE(p->isMovingPoint);
        Point* now = first;
        if (std::string_view(what) == "another point in its place") {
            p->targetPoint = second;
            now = second;
        }
        if (std::string_view(what) == "the point moved")
            first->transform()->setPosition(at + engine::Vector3{-2, 0, 0});
        if (std::string_view(what) == "its parent moved")
            holder->transform()->setPosition(holder->transform()->position() + engine::Vector3{0, 0, -1.5f});
        driver.step();
        const engine::Vector3 dest = p->agent->destination(), want = now->transform()->position();
        EXPECT_TRUE(p->agent->hasPath());
        EXPECT_EQ(dest.x, want.x);
        EXPECT_EQ(dest.z, want.z);
        p->StopAllAction();
        engine::GameObject::Destroy(holder);
        driver.step();
    }
}

TEST_F(PrisonerTest, SpeedsOfTheBoostAndTheFirstWorkCycle) {
    BuildPrison(1);
    Prisoner* before = NewPrisoner();
    const float designed = before->agent->speed;
    EventCenter::Send<EventDefine::GameSpeedUp>();
    Prisoner* boosted = NewPrisoner();
    EXPECT_FLOAT_EQ(before->agent->speed, Prisoner::kBoostSpeed);
    EXPECT_FLOAT_EQ(boosted->agent->speed, Prisoner::kBoostSpeed);
    EventCenter::Send<EventDefine::GameSpeedUp>(); // a second start keeps the speed before the first
    EventCenter::Send<EventDefine::GameSpeedNor>();
    // The end of the boost gives back the speed before it: the model's own for both.
    EXPECT_FLOAT_EQ(before->agent->speed, designed);
    EXPECT_FLOAT_EQ(boosted->agent->speed, designed);

    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::FirstFinishWork, 0);
    EventCenter::Send<EventDefine::GameSpeedUp>();
    // A prisoner created now (not reused from the pool) walks at the tutorial's speed.
    Prisoner* first = nullptr;
    for (int i = 0; i < 8 && !first; ++i)
        if (Prisoner* p = NewPrisoner(); p != boosted && p->changePlaySpeedFlag && p->agent->speed > 5) first = p;
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->agent->speed, Prisoner::kFirstWorkSpeed);
}

} // namespace
} // namespace prison
