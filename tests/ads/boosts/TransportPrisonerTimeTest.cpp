// The HUD's boost buttons' cycle on the game's HUD and clocks: the wait, the offer, the countdown,
// the end event once, the turn-down, the transport button and the queue alarm.
#include <gtest/gtest.h>

#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventCenter.h"
#include "support/EventRecorder.h"
#include "ui/HudCallees.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

using State = TransportPrisoner_Type;

class TransportPrisonerTimeTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        events.Record<EventDefine::GateSpeedNor, EventDefine::GameSpeedNor, EventDefine::PrisonCountNor>();
    }
    static TransportPrisonerTime* cycle(function_Type type) {
        TransportPrisonerTime* c = TransportPrisonerTime::At(TransportPrisonerTime::PathOf(type));
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Shown as the cycle shows it: full size and scale 1.
    static bool visible(TransportPrisonerTime* c) {
        auto* rect = c->GetComponent<engine::RectTransform>();
        return rect->sizeDelta().x > 0 && c->transform()->localScale().x > 0;
    }
    // Waits until the button shows; the simulated seconds it took.
    float untilVisible(TransportPrisonerTime* c, float timeout = 70) {
        auto t = TimeUntil([&] { return visible(c); }, timeout);
        EXPECT_TRUE(t.has_value());
        return t.value_or(-1);
    }
    std::string countdown(function_Type type) {
        return engine::Driver::text(std::string(TransportPrisonerTime::PathOf(type)) + "/daojishi");
    }
    testing::EventRecorder events;
};

TEST_F(TransportPrisonerTimeTest, TheButtonShowsAtTheFirstTickAfterFiftyNineSeconds) {
    TransportPrisonerTime* gate = cycle(function_Type::jiasutongdao);
    EXPECT_EQ(gate->GetComponent<engine::RectTransform>()->sizeDelta().x, 0); // collapsed at start
    EXPECT_FALSE(driver.click(TransportPrisonerTime::PathOf(function_Type::jiasutongdao)));
    // The first tick runs 0.5 s after the start and begins the wait of 60 s, lowered to 59 at once;
    // the tick that finds it at 0 shows the button.
    const float t = untilVisible(gate);
    EXPECT_GE(t, 59.0f - 0.1f);
    EXPECT_LE(t, 60.0f);
    EXPECT_EQ(gate->turnoffLater, State::start_now);
    EXPECT_TRUE(gate->thisbutton->interactable);
    EXPECT_TRUE(driver.click(TransportPrisonerTime::PathOf(function_Type::jiasutongdao))) << driver.lastError();
    EXPECT_TRUE(
        engine::Driver::shown(std::string(TransportPrisonerTime::PathOf(function_Type::jiasutongdao)) + "/texiao"));
}

// A boost taken while the offer shows: the countdown from the next tick, its end once, then a
// whole new wait. The end was broadcast twice before the mend (the countdown holds 0 for a second).
// The gate's countdown is its own child, written last with "00:00" once hidden; the production's
// is looked up by tag, so a hidden one is not written.
TEST_F(TransportPrisonerTimeTest, ABoostCountsDownEndsOnceAndANewWaitFollows) {
    struct Case {
        function_Type type;
        EventDefine end;
    } cases[] = {{function_Type::jiasutongdao, EventDefine::GateSpeedNor},
                 {function_Type::jiasushengchan, EventDefine::GameSpeedNor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TransportPrisonerTime* button = cycle(c.type);
        button->circulateTime = 60;
        untilVisible(button, 200);
        button->turnoffLater = State::stay; // what an offer writes after its start event
        ASSERT_TRUE(WaitFor([&] { return button->turnoffLater == State::stay_now; }, 0.6f, "the boost starts"));
        EXPECT_FALSE(button->thisbutton->interactable);
        driver.runFor(1.0f);
        EXPECT_EQ(countdown(c.type), "01:59");
        ASSERT_TRUE(WaitFor([&] { return button->turnoffLater == State::start_now; }, 121, "the boost ends"));
        EXPECT_FALSE(visible(button));
        driver.runFor(2.0f);
        EXPECT_EQ(countdown(c.type), c.type == function_Type::jiasutongdao ? "00:00" : "00:01");
        EXPECT_EQ(events.Count(c.end), 1u);
        const float wait = untilVisible(button);
        EXPECT_GE(wait, 56.0f); // a full wait of 60 s began at the end (2 s of it already run)
        EXPECT_EQ(events.Count(c.end), 1u);
    }
}

TEST_F(TransportPrisonerTimeTest, ATurnDownHidesAtTheNextTickWithoutAnEndEvent) {
    TransportPrisonerTime* gate = cycle(function_Type::jiasutongdao);
    untilVisible(gate);
    gate->turnoffLater = State::end;
    driver.runFor(0.55f);
    EXPECT_FALSE(visible(gate));
    EXPECT_EQ(gate->turnoffLater, State::start);
    const float wait = untilVisible(gate);
    EXPECT_GE(wait, 58.0f);
    EXPECT_EQ(events.Count(EventDefine::GateSpeedNor), 0u);
}

TEST_F(TransportPrisonerTimeTest, TheTransportButtonFollowsTheQueueAlarmExceptDuringItsBoost) {
    TransportPrisonerTime* transport = cycle(function_Type::yunshuqiufan);
    engine::GameObject* alarm = hud->AlarmIcon.get();
    ASSERT_NE(alarm, nullptr);
    alarm->SetActive(true);
    driver.runFor(65);
    EXPECT_FALSE(visible(transport));
    alarm->SetActive(false);
    driver.runFor(0.55f);
    EXPECT_TRUE(visible(transport));
    alarm->SetActive(true);
    driver.runFor(0.55f);
    EXPECT_FALSE(visible(transport));
    alarm->SetActive(false);
    driver.runFor(0.55f);
    transport->turnoffLater = State::stay;
    driver.runFor(1.0f);
    alarm->SetActive(true);
    driver.runFor(2.0f);
    EXPECT_TRUE(visible(transport));
    EXPECT_EQ(countdown(function_Type::yunshuqiufan).substr(0, 4), "01:5");
}

// The HUD's 180 s reaches the production button; a change during a wait applies from the next one.
TEST_F(TransportPrisonerTimeTest, ANewWaitTimeAppliesFromTheNextWait) {
    TransportPrisonerTime* production = cycle(function_Type::jiasushengchan);
    hud->ShowOtherIcons();
    EXPECT_EQ(production->circulateTime, 180);
    TransportPrisonerTime* gate = cycle(function_Type::jiasutongdao);
    driver.runFor(10);
    gate->circulateTime = 20;
    EXPECT_GE(untilVisible(gate), 48.0f); // the running wait of 60 s
    gate->turnoffLater = State::end;
    driver.runFor(0.55f);
    EXPECT_LE(untilVisible(gate), 20.0f);
}

} // namespace
} // namespace prison
