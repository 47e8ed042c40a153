// Vans: the interval from the arrival rate, the loads, the tutorial's single van, stopping and resuming on the queues.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/facilities/GateMgr.h"
#include "world/facilities/ReleaseMgr.h"
#include "world/prisoners/PrisonTest.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

class CarMgrTest : public testing::PrisonTest {
protected:
    std::vector<int> loads() const {
        std::vector<int> out;
        for (const auto& a : events.Args<EventDefine::CarArrivePark>()) out.push_back(std::get<0>(a));
        return out;
    }
};

TEST(CarIntervalTest, SecondsBetweenVansByRate) {
    const struct {
        int rate;
        float seconds;
    } cases[] = {{6, 30}, {9, 20}, {12, 15}, {15, 12}, {18, 10}, {20, 10}, {21, 8}, {24, 7}, {2, 60}, {0, 60}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CarMgr::IntervalForRate(c.rate), c.seconds) << c.rate;
}

// Vans park at the interval of the prison's rate with 3 prisoners, 6 while the load boost runs
// (a van already on the road included), 3 again after it.
class CarCadenceTest : public CarMgrTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarCadenceTest, CadenceAndLoadsAtThePrisonsRate) {
    {
        const int lv = GetParam();
        BuildPrison(1);
        GameDataMgr::Instance->data.jailItem.jailLv = lv;
        // Queues long enough that they never stop the vans here.
        pm->limitCarCount = gm->stopCarCounts = gm->limitWaitPrisoners = 1000;
        const float interval = CarMgr::IntervalForRate(JailConfig::lvConfig()[static_cast<size_t>(lv)].prisonerRate);
        events.Record<EventDefine::CarArrivePark>();
        cm->creatrCarIns(); // takes up the prison's rate
        cm->tempTime = 0.0f;
        ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::CarArrivePark) == 3; }, 120, "periodic van"));
        auto gap = TimeUntil([&] { return events.Count(EventDefine::CarArrivePark) == 4; }, 120);
        ASSERT_TRUE(gap);
        EXPECT_NEAR(*gap, interval, 2 * driver.frameSeconds());
        // Raised while the next van is on the road: it parks with 6.
        ASSERT_TRUE(WaitFor([&] { return cm->tempTime < 1.0f; }, 120, "the next van leaves"));
        EventCenter::Send<EventDefine::PrisonCountRaise>();
        ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::CarArrivePark) == 5; }, 120, "boosted van"));
        EventCenter::Send<EventDefine::PrisonCountNor>();
        ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::CarArrivePark) == 6; }, 120, "normal van"));
        const std::vector<int> expected{3, 3, 3, 3, 6, 3};
        EXPECT_EQ(loads(), expected);
    }
}
INSTANTIATE_TEST_SUITE_P(PrisonLevels, CarCadenceTest, ::testing::Values(0, 3, 7),
                         [](const auto& info) { return "JailLv" + std::to_string(info.param); });

// A new game: one van with one prisoner and nothing more until the first work cycle; then a
// van at once with 3 and the periodic vans.
TEST_F(CarMgrTest, TutorialSendsOneVanWithOnePrisonerUntilResumed) {
    BuildPrison(1, true);
    events.Record<EventDefine::CarArrivePark>();
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::CarArrivePark) == 1; }, 10, "first van"));
    EXPECT_EQ(loads().front(), 1);
    driver.runFor(120);
    EXPECT_EQ(events.Count(EventDefine::CarArrivePark), 1u);
    EventCenter::Send<EventDefine::GuideResumeCar>();
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_stage), 1);
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::CarArrivePark) == 3; }, 120, "periodic vans"));
    EXPECT_EQ(loads()[1], 3);
}

// Gates then cells blocked: 39 with 1, then 1 and 2; both clear: 40, and the interval goes on
// from the time it had.
TEST_F(CarMgrTest, QueueFlagsStopAndResumeTheVans) {
    BuildPrison(1);
    // Nobody is released here, so the queue for a place keeps its length while the vans wait.
    engine::GameObject::Destroy(ReleaseMgr::Instance->gameObject());
    events.Record<EventDefine::PrisonerLineUpThanCount, EventDefine::PrisonerLineUpNotThanCount>();
    driver.runFor(3);
    cm->SetGateFlag(false);
    const float held = cm->tempTime;
    cm->SetCellFlag(false);
    const std::vector<int> reasons{1, 1, 2};
    EXPECT_EQ(events.Values<EventDefine::PrisonerLineUpThanCount>(), reasons);
    EXPECT_FALSE(cm->isStart);
    driver.runFor(60);
    EXPECT_FLOAT_EQ(cm->tempTime, held);
    cm->SetGateFlag(true);
    EXPECT_EQ(events.Count(EventDefine::PrisonerLineUpNotThanCount), 0u);
    cm->SetCellFlag(true);
    EXPECT_EQ(events.Count(EventDefine::PrisonerLineUpNotThanCount), 1u);
    EXPECT_TRUE(cm->isStart);
    driver.step();
    EXPECT_GT(cm->tempTime, held);
}

// However long a frame, a van never steps past its point: it parks and reaches the end.
TEST_F(CarMgrTest, LongFramesStopAtEachPoint) {
    BuildPrison(1);
    events.Record<EventDefine::CarArrivePark>();
    Car* van = nullptr;
    for (engine::GameObject* child : cm->gameObject()->children())
        if (Car* c = child->GetComponent<Car>(); c && child->activeSelf()) van = c;
    ASSERT_NE(van, nullptr);
    for (int i = 0; i < 3 && events.Count(EventDefine::CarArrivePark) == 0; ++i) driver.step(2.0f);
    EXPECT_EQ(events.Count(EventDefine::CarArrivePark), 1u);
    EXPECT_EQ(van->transform()->position(), Get<Point>("CarMgr/Parking")->transform()->position());
}

} // namespace
} // namespace prison
