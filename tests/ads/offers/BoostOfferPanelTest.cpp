// The three boost offers opened from their HUD buttons: no video, a completed video (the boost
// reaches the vans, lines or gates; the camera; AdsWatched once and in order), a video that fails
// to play, the turn-down, and a glide whose panel went meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "ads/LocalAdService.h"
#include "ads/boosts/AdsAcceler.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "ads/offers/BoostOfferPanel.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/StaticData.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/CameraCtrl.h"
#include "ui/MainPanelFixture.h"
#include "world/GameCtrl.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using State = TransportPrisoner_Type;

// One row for each of the three offers, so the tests can run the same steps over all of them. The
// glide test takes its row by index, so the order in offers() matters.
struct Offer {
    function_Type type;
    const char* panel; // the panel's name under "mid"
    EventDefine start;
    // Parts the two kinds of panel: without a glide the boost comes as soon as the video closes,
    // with one it waits for the camera to reach point. It also picks the child that holds the
    // buttons, "panel" or "bg".
    bool glide;
    engine::Vector3 point;
    // The gate's row captures the fixture through this, so an Offer must not outlive its test.
    std::function<bool()> boosted; // the boost as the simulation sees it
    std::string tip;               // the no-advert tip (the UI language at start is Chinese)
    const char* titleKey;
};

class BoostOfferPanelTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        // The free trials are used: a press of a boost button opens its offer panel.
        for (auto type : {function_Type::yunshuqiufan, function_Type::jiasushengchan, function_Type::jiasutongdao}) {
            // The flag must be stored before RefreshState, which brings the boost's state in line
            // with it; otherwise a press would not open the offer.
            GamePlayerPrefs::SetInt(AdsAcceler::Of(type)->row().flagKey, 1);
            AdsAcceler::Of(type)->RefreshState();
        }
        // This has to come before offers() is called, because the rows fetch their tips from
        // Localization as they are built.
        Tessel::Data::StaticData::OnInit(); // the language table's texts
        Localization::LoadLanguageConfig();
        // The end events are recorded too, so an empty list at the end of a test also proves that
        // no boost was ended.
        events.Record<EventDefine::AdsWatched, EventDefine::PrisonCountRaise, EventDefine::GameSpeedUp,
                      EventDefine::GateSpeedUp, EventDefine::GateSpeedNor, EventDefine::GameSpeedNor,
                      EventDefine::PrisonCountNor>();
    }
    std::vector<Offer> offers() {
        return {
            {function_Type::yunshuqiufan,
             "transportPrisoner",
             EventDefine::PrisonCountRaise,
             false,
             {},
             [] { return CarMgr::Instance && CarMgr::Instance->prisonCountUpFlag; },
             "暂时无广告，请稍后尝试！",
             "NewAddTipS_name13"},
            {function_Type::jiasushengchan,
             "Jiasushengchan",
             EventDefine::GameSpeedUp,
             true,
             {139.3f, 122.4f, 120.37f},
             [] { return GameCtrl::IsUpSpeed(); },
             Localization::Get("SalePanel_name2"),
             "MainSence_Main_Name11"},
            {function_Type::jiasutongdao,
             "Jiasutongdao",
             EventDefine::GateSpeedUp,
             true,
             {165.7f, 122.4f, 99.3f},
             [this] { return data->bInJiasuTongdao; },
             Localization::Get("SalePanel_name2"),
             "MainSence_Main_Name12"},
        };
    }
    static TransportPrisonerTime* cycle(function_Type type) {
        return TransportPrisonerTime::At(TransportPrisonerTime::PathOf(type));
    }
    // The offer as a player opens it: its button shown by its cycle, then pressed.
    ::testing::AssertionResult open(const Offer& o) {
        // Writing start_now and calling Show puts the cycle where its wait of a minute or more
        // would leave it, so the button takes a press at once.
        TransportPrisonerTime* c = cycle(o.type);
        if (!c) return ::testing::AssertionFailure() << "no cycle";
        c->turnoffLater = State::start_now;
        c->Show();
        if (!driver.click(TransportPrisonerTime::PathOf(o.type)))
            return ::testing::AssertionFailure() << driver.lastError();
        // The panel is polled for, for up to a simulated second, and a failure carries its reason
        // back to the caller's ASSERT_TRUE.
        if (!driver.runUntil([&] { return panel(o) != nullptr; }, 1.0f))
            return ::testing::AssertionFailure() << "no panel " << o.panel;
        driver.step(); // started
        return ::testing::AssertionSuccess();
    }
    static engine::GameObject* panel(const Offer& o) {
        // A destroyed object can stay among the children of "mid" until the frame ends. Skipping
        // those lets a test see a closed panel as gone before the next step.
        for (engine::GameObject* c : UIManager::Instance->mid->children())
            if (c->name() == o.panel && !c->isDestroyPending()) return c;
        return nullptr;
    }
    std::string button(const Offer& o, const char* name) {
        return std::string("Canvas/mid/") + o.panel + (o.glide ? "/panel/" : "/bg/") + name;
    }
    engine::Vector3 cameraAt() { return engine::Camera::main()->transform()->position(); }
    LocalAdService& service() { return LocalAdService::Get(); }
    testing::EventRecorder events;
};

// rewardedReady is left as the fixture has it here, so the press finds no video. The show count of
// 0 proves that none was even asked for.
TEST_F(BoostOfferPanelTest, NoVideoShowsTheTipAndKeepsThePanel) {
    for (const Offer& o : offers()) {
        SCOPED_TRACE(o.panel);
        ASSERT_TRUE(open(o));
        EXPECT_EQ(engine::Driver::text(button(o, "txt_title")), Localization::Get(o.titleKey));
        ASSERT_TRUE(driver.click(button(o, "btn_ads"))) << driver.lastError();
        EXPECT_FALSE(o.tip.empty());
        EXPECT_TRUE(engine::Driver::shown("Canvas/MainPanel/Tip"));
        EXPECT_EQ(engine::Driver::text("Canvas/MainPanel/Tip/txt_tip"), o.tip);
        EXPECT_NE(panel(o), nullptr);
        EXPECT_EQ(service().Count("show rewarded"), 0);
        // The panel stays open after the tip, so it is removed by hand, and the step completes the
        // removal before the next offer opens.
        engine::GameObject::Destroy(panel(o));
        driver.step();
    }
    EXPECT_TRUE(events.lines().empty());
}

TEST_F(BoostOfferPanelTest, ACompletedVideoGrantsTheBoost) {
    for (const Offer& o : offers()) {
        SCOPED_TRACE(o.panel);
        events.Clear();
        ASSERT_TRUE(open(o));
        const engine::Vector3 before = cameraAt();
        // The service's count runs on through the loop, so each offer is measured against the
        // count before its own press.
        const int shows = service().Count("show rewarded");
        service().rewardedReady = true;
        ASSERT_TRUE(driver.click(button(o, "btn_ads"))) << driver.lastError();
        ASSERT_EQ(service().Count("show rewarded"), shows + 1);
        service().ReportRewardedClosed();
        if (!o.glide) {
            // Comparing the whole list checks the order as well: the boost starts first, then the
            // watched video is reported, both within the closing call.
            EXPECT_EQ(events.lines(), (std::vector<std::string>{"PrisonCountRaise", "AdsWatched"}));
            EXPECT_EQ(panel(o), nullptr);
        } else {
            // AdsWatched at once, the boost when the camera arrives.
            EXPECT_EQ(events.Count(EventDefine::AdsWatched), 1u);
            EXPECT_EQ(events.Count(o.start), 0u);
            // The flag is up only while the camera travels; the check after the glide expects it
            // down again.
            EXPECT_TRUE(data->bInNonForceGuideStage);
            // Only the inner "panel" child is hidden at this point.
            EXPECT_FALSE(engine::Driver::shown(std::string("Canvas/mid/") + o.panel + "/panel"));
            // 1.1 s outlasts the glide. The list then holds two entries, AdsWatched and the start
            // event, with the start event last.
            driver.runFor(1.1f);
            EXPECT_EQ(events.lines().size(), 2u);
            EXPECT_EQ(events.lines().back(), o.start == EventDefine::GameSpeedUp ? "GameSpeedUp" : "GateSpeedUp");
            EXPECT_LT((cameraAt() - o.point).magnitude(), 0.01f);
            // The controller keeps its own position besides the camera's. Both must end at the
            // point, or the view could jump when the controller next places the camera.
            EXPECT_LT((CameraCtrl::Instance->CameraOffset() - o.point).magnitude(), 0.01f);
        }
        driver.step();
        EXPECT_EQ(panel(o), nullptr);
        EXPECT_FALSE(data->bInNonForceGuideStage);
        EXPECT_TRUE(o.boosted());
        EXPECT_NE(cycle(o.type)->turnoffLater, State::start_now); // stay, then running
        if (!o.glide) { EXPECT_LT((cameraAt() - before).magnitude(), 0.01f); }
        // 0.6 s takes in the cycle's next tick, which turns stay into stay_now.
        driver.runFor(0.6f);
        EXPECT_EQ(cycle(o.type)->turnoffLater, State::stay_now);
    }
}

// Only a video that fails to play is "not completed" (a closed one counts as watched): nothing.
TEST_F(BoostOfferPanelTest, AVideoThatFailsToPlayChangesNothing) {
    for (const Offer& o : offers()) {
        SCOPED_TRACE(o.panel);
        ASSERT_TRUE(open(o));
        service().rewardedReady = true;
        ASSERT_TRUE(driver.click(button(o, "btn_ads"))) << driver.lastError();
        service().ReportRewardedPlayFailed({2, "broken"});
        // The wait is longer than a glide, so a boost granted late by mistake would show in the
        // checks below.
        driver.runFor(1.2f);
        EXPECT_NE(panel(o), nullptr);
        EXPECT_TRUE(engine::Driver::shown(button(o, "btn_ads")));
        EXPECT_FALSE(o.boosted());
        // The cycle still stands at its offer, so the player can try again.
        EXPECT_EQ(cycle(o.type)->turnoffLater, State::start_now);
        engine::GameObject::Destroy(panel(o));
        driver.step();
    }
    EXPECT_TRUE(events.lines().empty());
}

TEST_F(BoostOfferPanelTest, TheTurnDownGivesUpThisCycle) {
    for (const Offer& o : offers()) {
        SCOPED_TRACE(o.panel);
        ASSERT_TRUE(open(o));
        ASSERT_TRUE(driver.click(button(o, "btn_turnoff"))) << driver.lastError();
        // The press only writes end; the button itself is hidden by the cycle's next tick.
        EXPECT_EQ(cycle(o.type)->turnoffLater, State::end);
        driver.step();
        EXPECT_EQ(panel(o), nullptr);
    }
    // One second lets the cycles tick on the end state, so an end event sent from there would be
    // caught.
    driver.runFor(1.0f);
    EXPECT_TRUE(events.lines().empty()); // no end event
}

// The glide's end belongs to the camera: a panel cleared from "mid" meanwhile still grants.
TEST_F(BoostOfferPanelTest, ABoostIsGrantedWhenThePanelWentDuringTheGlide) {
    // Index 2 is the gate's row, one of the two that glide.
    const Offer o = offers()[2];
    ASSERT_TRUE(open(o));
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click(button(o, "btn_ads"))) << driver.lastError();
    service().ReportRewardedClosed();
    driver.runFor(0.5f);
    // Half a second in, the camera is still on its way. The further 0.7 s makes 1.2 s in all,
    // enough for the arrival and for the tick that starts the countdown.
    engine::GameObject::Destroy(panel(o));
    driver.runFor(0.7f);
    EXPECT_TRUE(o.boosted());
    EXPECT_EQ(events.Count(EventDefine::GateSpeedUp), 1u);
    EXPECT_EQ(cycle(o.type)->turnoffLater, State::stay_now);
    EXPECT_LT((CameraCtrl::Instance->CameraOffset() - o.point).magnitude(), 0.01f);
}

} // namespace
} // namespace prison
