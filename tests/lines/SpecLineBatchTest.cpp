// A special line's batch on the compact layout: first cool-down, common start, one payment, countdown, boost.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/text/BigInteger.h"
#include "lines/SpecLinesTest.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Takes a special line through its loop: it cools down, opens, waits until every station has its
// prisoner, starts them together, pays once for the batch and cools down again. The helpers follow
// that order: BuildSpec makes the stations, WaitOpen waits for the cool-down to end, and Seat
// brings the prisoners. The tests follow the manager's isCooling, readyNum and isWorking, compare
// the countdown text with tempTime, and read the result from the events and the wallet.
class SpecLineBatchTest : public testing::SpecLinesTest {
protected:
    int working(int n) {
        int k = 0;
        for (SpecProLine* s : Spec(n)->GetStations()) k += s->isShow ? 1 : 0;
        return k;
    }
    // Line 1 with three stations, open, all three seated and working.
    void StartBatch() {
        BuildSpec(1, 3);
        ASSERT_TRUE(WaitOpen(1));
        Seat(1, 3);
        ASSERT_TRUE(WaitFor([&] { return Spec(1)->isWorking; }, 5, "the batch starts"));
    }
};

TEST_F(SpecLineBatchTest, ThreeStationsWaitOneCoolDownStartTogetherAndPayTheBatchOnce) {
    BuildSpec(1, 3);
    SpecProLineMgr* line = Spec(1);
    ASSERT_EQ(line->GetWorkCount(), 3);
    EXPECT_TRUE(line->isCooling);
    // The built-in cool time of the first special line at time level 0.
    EXPECT_FLOAT_EQ(PLDataMgr::Instance->GetCoolTimeOfLine(2), 20.0f);
    const auto open = TimeUntil([&] { return !line->isCooling; }, 30);
    ASSERT_TRUE(open.has_value());
    // Two frames of tolerance, as the cool-down ends on a frame boundary and the wait notices it
    // after a step.
    EXPECT_NEAR(*open, 20.0f, 2 * driver.frameSeconds());

    // Two arrivals do not start the batch; the third starts all three with one time.
    std::vector<Prisoner*> first = Seat(1, 2);
    ASSERT_TRUE(WaitFor([&] { return line->readyNum == 2; }, 5, "two arrivals"));
    // A whole second with two of three prisoners ready gives a start that comes too early time to
    // show.
    driver.runFor(1.0f);
    EXPECT_EQ(working(1), 0);
    EXPECT_FALSE(line->isWorking);
    Prisoner* third = Seat(1, 1).front();
    ASSERT_TRUE(WaitFor([&] { return line->isWorking; }, 5, "the batch starts"));
    const float produce = PLDataMgr::Instance->GetProduceTimeOfLine(2, true);
    ASSERT_GT(produce, 1.0f);
    for (SpecProLine* s : line->GetStations()) {
        EXPECT_TRUE(s->isShow);
        EXPECT_FLOAT_EQ(s->showTime, produce);
    }

    std::string shownAtPayment;
    EventCenter::Subscriptions watch;
    // The text is read inside the payment event because the countdown moves on with the frames
    // that follow. The callback holds shownAtPayment by reference, so the string has to outlive
    // the subscription.
    watch.Add(EventDefine::PLPrisonWorkingDoneOnce,
              CallBack<int>::Bind(line, &shownAtPayment, [&](int) { shownAtPayment = line->CountDownText(); }));
    const BigInteger before = GameDataMgr::Instance->GetPlayerDollars();
    const double share = PLDataMgr::Instance->GetPLRevenuePerRound(2);
    ASSERT_GT(share, 0.0);
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 1; }, produce + 2, "the payment"));
    const double paidAt = engine::Time::timeAsDouble();
    // Another second passes so that payments by the single stations, should there be some, would
    // show up in the count.
    driver.runFor(1.0f);
    EXPECT_EQ(Count(14), 1);
    for (const testing::LineEvent& e : Events()) {
        if (e.event != 14) continue;
        EXPECT_EQ(e.arg, 2);
    }
    EXPECT_EQ(Finished1(), 3);
    EXPECT_EQ(Reports(), 3);
    BigInteger expected = before;
    // The batch is converted once, as 3 * share. With a fractional share, adding three converted
    // shares could give a different amount.
    expected += BigInteger::FromDouble(3 * share);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), expected.ToString());
    EXPECT_EQ(third->workTime, 1);
    EXPECT_EQ(first.front()->lastActionType, "SpecProLine1Mgr");

    // The cool-down: 20S when it starts, 0S in its last second, then the line opens again.
    EXPECT_EQ(shownAtPayment, "20S");
    EXPECT_TRUE(line->isCooling);
    EXPECT_FALSE(line->isWorking);
    EXPECT_TRUE(line->countDown->activeSelf());
    EXPECT_TRUE(line->zhezhao->activeSelf());
    // The text drops fractions: with 19.2 s of 20 gone, 0.8 s are left and it reads 0S although
    // the line is still closed.
    ASSERT_TRUE(WaitFor([&] { return line->tempTime > 19.2f; }, 25, "the last second"));
    EXPECT_EQ(line->CountDownText(), "0S");
    ASSERT_TRUE(WaitOpen(1));
    // Measured from the payment, since the cool-down starts in the same moment as the batch is
    // paid.
    EXPECT_NEAR(engine::Time::timeAsDouble() - paidAt, 20.0, 2 * driver.frameSeconds());
    EXPECT_FALSE(line->countDown->activeSelf());
    EXPECT_FALSE(line->zhezhao->activeSelf());
    EXPECT_EQ(line->readyNum, 0);
}

// Every frame of a cool-down the text reads the whole seconds left, a text changed meanwhile included.
TEST_F(SpecLineBatchTest, TheCountDownReadsTheWholeSecondsLeftEveryFrame) {
    BuildSpec(1, 1);
    SpecProLineMgr* line = Spec(1);
    ASSERT_TRUE(line->isCooling);
    driver.step();
    const std::string first = line->CountDownText();
    // The cast cuts the fraction off, so as soon as a little of the 20 s has gone the text reads
    // 19S.
    ASSERT_EQ(first, std::to_string(static_cast<int>(line->coolingTime - line->tempTime)) + "S");
    engine::Transform* words = line->countDown->transform()->Find("bg/Slider/CountDown");
    ASSERT_NE(words, nullptr);
    // Empties the label from outside. The next frame lies in the same second, so a manager that
    // wrote the text just when the number changes would leave it empty.
    words->gameObject()->GetComponent<engine::Text>()->setText("");
    driver.step(); // the same second
    EXPECT_EQ(line->CountDownText(), first);
    driver.runFor(1.0f);
    EXPECT_EQ(line->CountDownText(), std::to_string(static_cast<int>(line->coolingTime - line->tempTime)) + "S");
    EXPECT_NE(line->CountDownText(), first);
}

TEST_F(SpecLineBatchTest, ALongFrameNeverShowsANegativeCountDown) {
    BuildSpec(1, 1);
    driver.runFor(18.5f);
    ASSERT_TRUE(Spec(1)->isCooling);
    // 18.5 s of 20 are gone, so this frame overshoots by about 2.5 s; the text must stop at 0S
    // instead of reading -2S. The opening is checked one frame later.
    driver.step(4.0f); // past the end in one frame
    EXPECT_EQ(Spec(1)->CountDownText(), "0S");
    driver.step();
    EXPECT_FALSE(Spec(1)->isCooling);
}

TEST_F(SpecLineBatchTest, TheBoostHalvesARunningCoolDownAndTheRestOfACycleOnce) {
    BuildSpec(1, 1);
    driver.runFor(12.0f);
    ASSERT_TRUE(Spec(1)->isCooling);
    EventCenter::Send<EventDefine::GameSpeedUp>(); // 20 s become 10 s, 12 s are gone
    driver.step();
    EXPECT_FALSE(Spec(1)->isCooling);
    // The boost ends before the prisoners are seated, so the length read below is the unboosted
    // one.
    EventCenter::Send<EventDefine::GameSpeedNor>();

    Seat(1, 1);
    ASSERT_TRUE(WaitFor([&] { return Spec(1)->isWorking; }, 5, "the batch starts"));
    SpecProLine* s = Spec(1)->GetStations().front();
    const float length = s->showTime;
    driver.runFor(length / 2);
    EventCenter::Send<EventDefine::GameSpeedUp>();
    // Half of the cycle is done and the other half is cut in two: 0.5 + 0.25 = 0.75. A batch of 8
    // s would now end at 6 s, and the end of the boost must not change that.
    EXPECT_NEAR(s->showTime, length * 0.75f, 0.01f);
    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_NEAR(s->showTime, length * 0.75f, 0.01f);
    const auto end = TimeUntil([&] { return Count(14) == 1; }, length);
    ASSERT_TRUE(end.has_value());
    // Half the length has run already, so 0.75 - 0.5 leaves a quarter until the payment.
    EXPECT_NEAR(*end, length / 4, 2 * driver.frameSeconds());
}

TEST_F(SpecLineBatchTest, EachPopupGoesBackByItsOwnCall) {
    StartBatch();
    SpecProLine* s = Spec(1)->GetStations().front();
    s->AfterFinishWork();
    // moneyEffect holds the latest popup, so the first one is kept here before the second call
    // replaces it.
    engine::GameObject* firstPopup = s->moneyEffect.get();
    driver.runFor(0.5f);
    s->AfterFinishWork();
    engine::GameObject* secondPopup = s->moneyEffect.get();
    ASSERT_NE(firstPopup, nullptr);
    ASSERT_NE(firstPopup, secondPopup);
    // The first popup is now 1.1 s old and the second 0.6 s, so just the first may be gone. The
    // next 0.5 s bring the second to 1.1 s as well.
    driver.runFor(0.6f); // the first call is due
    EXPECT_FALSE(firstPopup->activeSelf());
    EXPECT_TRUE(secondPopup->activeSelf());
    EXPECT_EQ(s->ShownPopups(), 1);
    driver.runFor(0.5f);
    EXPECT_FALSE(secondPopup->activeSelf());
    EXPECT_EQ(s->ShownPopups(), 0);
}

} // namespace
} // namespace prison
