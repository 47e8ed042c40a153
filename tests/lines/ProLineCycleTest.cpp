// A station's work cycle on the compact layout: order and time of its events, payout, tutorial speed, boost.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "engine/NavMeshAgent.h"
#include "engine/presentation/PlayableDirector.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigInteger.h"
#include "lines/LinesTest.h"
#include "lines/ProLine.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

class ProLineCycleTest : public testing::LinesTest {
protected:
    // Line 1 with `stations` stations, one prisoner sent to each; runs until all work.
    std::vector<Prisoner*> StartWork(int stations) {
        Build(1, stations);
        std::vector<Prisoner*> out;
        for (int i = 0; i < stations; ++i) {
            out.push_back(Spawn(Line(1)->waitPoint.get()));
            Line(1)->ArrangeWork(out.back());
        }
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(WaitFor([&] { return working() == stations; }, 20, "every station works"));
        return out;
    }
    int working() {
        int n = 0;
        for (ProLine* s : Line(1)->GetStations()) n += s->isShow ? 1 : 0;
        return n;
    }
    ProLine* Station(int i) { return Line(1)->GetStations().at(static_cast<size_t>(i)); }
    static std::string Plus(const std::string& before, double amount, int times) {
        // Text that does not parse counts as 0. Each payment is converted on its own, as the
        // stations pay separately; with a fractional amount, converting the total once could give
        // another sum.
        BigInteger sum = BigInteger::TryParse(before).value_or(BigInteger(0));
        for (int i = 0; i < times; ++i) sum += BigInteger::FromDouble(amount);
        return sum.ToString();
    }
};

TEST_F(ProLineCycleTest, OneCycleEndsOnTimeHandsBackThePrisonerAndPaysOneSecondLater) {
    Prisoner* p = StartWork(1).front();
    const float produce = PLDataMgr::Instance->GetProduceTimeOfLine(0, true);
    ASSERT_GT(produce, 1.0f);
    const float start = engine::Time::time();
    const std::string before = Wallet();
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 1; }, produce + 3, "the payment"));
    // Events fall on frame boundaries, so a measured time can be off by a frame; the extra half
    // leaves room for rounding.
    const float frame = driver.frameSeconds() * 1.5f;
    // A cycle that ends at time t raises 57 at t, hands the prisoner back (54) at t + 0.5 and pays
    // (14) at t + 1.
    EXPECT_NEAR(TimeOf(57) - start, produce, frame);
    EXPECT_NEAR(TimeOf(54) - TimeOf(57), 0.5f, frame);
    EXPECT_NEAR(TimeOf(14) - TimeOf(57), 1.0f, frame);
    EXPECT_EQ(Events().back().arg, 0);
    EXPECT_EQ(p->workTime, 1);
    EXPECT_EQ(p->lastActionType, "ProLine1Mgr");
    EXPECT_EQ(Wallet(), Plus(before, PLDataMgr::Instance->GetPLRevenuePerRound(0), 1));
    // The popup showed one cycle's revenue and went back to the pool with the timer.
    EXPECT_EQ(PoolMgr::getInstance()->GetPoolSize(ProLine::kMoneyPath), 1);
    EXPECT_EQ(PoolMgr::getInstance()->GetPoolSize(ProLine::kTimerPath), 1);
    EXPECT_EQ(Station(0)->PendingPayments(), 0);
}

// Stations of a normal line pay one by one: two stations give two events 14, where a special line
// raises one for the whole batch.
TEST_F(ProLineCycleTest, TwoStationsPayTwoCycles) {
    StartWork(2);
    const std::string before = Wallet();
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 2; }, 20, "two payments"));
    EXPECT_EQ(Count(57), 2);
    EXPECT_EQ(Wallet(), Plus(before, PLDataMgr::Instance->GetPLRevenuePerRound(0), 2));
}

TEST_F(ProLineCycleTest, TutorialRunsTwelveTimesFasterAndItsStepsFireOnce) {
    GuideComplete(false);
    // Both step flags are cleared before StartWork, so that the first start raises 104 and the
    // first end raises 101. Cleared later, the start would already have passed.
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::FirstFinishWork, 0);
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Guide_first_start_work, 0);
    Prisoner* p = StartWork(1).front();
    const float produce = PLDataMgr::Instance->GetProduceTimeOfLine(0, true);
    // A produce time of 6 s, for example, runs for 0.5 s during the tutorial.
    EXPECT_FLOAT_EQ(Station(0)->showTime, produce / 12);
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 1; }, 5, "the short cycle"));
    EXPECT_EQ(Count(104), 1);
    ASSERT_EQ(Count(101), 1);
    ASSERT_EQ(Count(100), 1);
    EXPECT_LT(TimeOf(101), TimeOf(100) + 1e-6f);
    EXPECT_FLOAT_EQ(p->agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(p->agent->acceleration, 8.0f);
    // A second cycle raises neither step again.
    Line(1)->ArrangeWork(p);
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 2; }, 10, "the second cycle"));
    EXPECT_EQ(Count(104), 1);
    EXPECT_EQ(Count(101), 1);
}

TEST_F(ProLineCycleTest, ABoostHalvesTheTimeLeftAndItsEndGivesNothingBack) {
    StartWork(1);
    ProLine* s = Station(0);
    const float total = s->showTime;
    driver.runFor(1.0f);
    const float at = s->tempTime;
    EventCenter::Send<EventDefine::GameSpeedUp>();
    // The boost halves what is left, not the whole cycle: with a length of 6 s and 1 s done, the
    // new end is 1 + 5 * 0.5 = 3.5 s. When the boost ends that value stays, and just the animation
    // goes back to speed 1.
    EXPECT_FLOAT_EQ(s->showTime, at + (total - at) * 0.5f);
    EXPECT_DOUBLE_EQ(s->pd->speed(), 2.0);
    const float boosted = s->showTime;
    driver.runFor(0.5f);
    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_FLOAT_EQ(s->showTime, boosted);
    EXPECT_DOUBLE_EQ(s->pd->speed(), 1.0);
    // A cycle that starts during the boost gets the economy's halved time and is not halved again.
    EventCenter::Send<EventDefine::GameSpeedUp>();
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 1; }, 20, "the end"));
    s->isOrder = true;
    Prisoner* p = s->savePrisoner.get();
    p->ArriveSavePoint = s->workPoint;
    s->ShowImage(p, PLDataMgr::Instance->GetProduceTimeOfLine(0, true));
    EXPECT_FLOAT_EQ(s->showTime, PLDataMgr::Instance->GetProduceTimeOfLine(0, true));
    EXPECT_LT(s->showTime, total);
}

TEST_F(ProLineCycleTest, EachOfTwoQuickCyclesReturnsItsOwnPopup) {
    Prisoner* p = StartWork(1).front();
    ProLine* s = Station(0);
    // Two cycles of 0.2 s within a second: two popups out at once.
    s->showTime = s->tempTime + 0.05f;
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 1; }, 1, "the first end"));
    p->ArriveSavePoint = s->workPoint;
    s->isOrder = true;
    s->ShowImage(p, 0.2f);
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 2; }, 1, "the second end"));
    // The second end comes before the first payment is due, so both payments are pending and each
    // has to remember its own popup.
    ASSERT_EQ(s->PendingPayments(), 2);
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 2; }, 2, "both payments"));
    // Both popups are back and distinct: a third and fourth cycle get two idle ones.
    EXPECT_EQ(PoolMgr::getInstance()->GetPoolSize(ProLine::kMoneyPath), 2);
    EXPECT_EQ(s->PendingPayments(), 0);
}

TEST_F(ProLineCycleTest, AStartAwayFromTheWorkPointStartsNothing) {
    Build(1, 1);
    Prisoner* p = Spawn(Line(1)->waitPoint.get());
    p->ArriveSavePoint = Line(1)->waitPoint;
    ProLine* s = Station(0);
    // The prisoner's arrival point is the wait point, not the station's work point, so the station
    // refuses to start. The length is stored all the same: showTime reads 6 while isShow stays
    // false, so showTime alone does not tell that a cycle is running.
    s->ShowImage(p, 6.0f);
    EXPECT_FALSE(s->isShow);
    EXPECT_FLOAT_EQ(s->showTime, 6.0f);
}

} // namespace
} // namespace prison
