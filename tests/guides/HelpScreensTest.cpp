// The queue offers, the allowance offer, the idle talk and the greyed-out button's tap, over the
// real HUD and camera with the ads stand-in: no video, a completed one, one that fails to play.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Button.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/services/TimeNetSev.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "guides/HelpScreens.h"
#include "support/EventRecorder.h"
#include "ui/CameraCtrl.h"
#include "ui/InterFaceClick.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// Both queue offers glide the camera here when they open, and it stays here if the offer is closed
// early.
const engine::Vector3 kOpening{163.6f, 122.4f, 94.8f};
// The cell offer's reward makes a second glide that ends here. The gate offer has no such glide.
const engine::Vector3 kProduction{139.3f, 122.4f, 120.37f};

// Fixture for help panels opened by path and then found by tag. A test plays a video in two moves:
// it sets rewardedReady before the click, then reports closed or failed on the service itself, so
// the outcome arrives exactly when the test wants it.
class HelpScreensTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::MainPanelTest::SetUp();
        lines->BuildAProductLine(0);
        driver.step();
        // Only these three events are recorded, in the order they are sent. Comparing lines() with
        // a full list therefore checks both the order and that neither boost event came uninvited.
        events.Record<EventDefine::AdsWatched, EventDefine::GameSpeedUp, EventDefine::GateSpeedUp>();
    }
    engine::GameObject* open(const char* guide) {
        return UIManager::Instance->ShowPanelSync(std::string("Guide/") + guide, E_UI_Layer::Mid, false);
    }
    // Builds a driver path from tag and child, for instance
    // "tag:GuidePrisonQueuedCeil/content/goBtnOk". The cell offer keeps its controls under
    // content, the gate offer directly under its root.
    std::string at(const char* guide, const char* child) const {
        return std::string("tag:") + guide + "/" + child;
    }
    static engine::Vector3 camera() { return engine::Camera::main()->transform()->position(); }
    static void expectNear(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.z, b.z, 0.01f);
    }
    std::string tip() const { return driver.text("Canvas/MainPanel/Tip/txt_tip"); }
    LocalAdService& service() { return LocalAdService::Get(); }
    // A destroyed panel counts as gone in both phases: while its destruction is still pending, and
    // once the reference has emptied.
    bool alive(const engine::Ref<engine::GameObject>& g) const { return g && !g->isDestroyPending(); }
    testing::EventRecorder events;
};

TEST_F(HelpScreensTest, TheCellQueueOfferBuysTheProductionBoost) {
    // Held through a Ref because the panel is destroyed before the last checks; a plain pointer
    // would dangle there.
    engine::Ref<engine::GameObject> offer(open("GuidePrisonQueuedCeil"));
    ASSERT_TRUE(offer);
    driver.step();
    EXPECT_TRUE(data->bInNonForceGuideStage);
    EXPECT_EQ(driver.text(at("GuidePrisonQueuedCeil", "content/txt_jishao")), Localization::Get("GuidePanel1_tips17"));
    EXPECT_FALSE(driver.shown(at("GuidePrisonQueuedCeil", "content/txt_tip")));
    // The opening glide takes no longer than this. The guide flag is up while the camera moves and
    // has to be down again at its end.
    driver.runFor(1.1f);
    expectNear(camera(), kOpening);
    EXPECT_FALSE(data->bInNonForceGuideStage);
    // No video: the tip, still open.
    ASSERT_TRUE(driver.click(at("GuidePrisonQueuedCeil", "content/goBtnOk"))) << driver.lastError();
    EXPECT_EQ(tip(), Localization::Get("SalePanel_name2"));
    // A video that fails to play changes nothing.
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click(at("GuidePrisonQueuedCeil", "content/goBtnOk")));
    service().ReportRewardedPlayFailed({1, "no fill"});
    // An empty list means that neither the watched event nor a boost was sent for the failed
    // video.
    EXPECT_EQ(events.lines(), std::vector<std::string>{});
    // A completed video: the glide to the production point, then the boost.
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click(at("GuidePrisonQueuedCeil", "content/goBtnOk")));
    service().ReportRewardedClosed();
    // Only the watched event has come so far. The boost waits for the glide, so GameSpeedUp must
    // not be in the list yet.
    EXPECT_EQ(events.lines(), std::vector<std::string>{"AdsWatched"});
    EXPECT_EQ(tip(), Localization::Get("GuidePanel1_tips19"));
    EXPECT_TRUE(data->bInNonForceGuideStage);
    driver.runFor(1.1f);
    expectNear(camera(), kProduction);
    expectNear(CameraCtrl::Instance->CameraOffset(), kProduction);
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"AdsWatched", "GameSpeedUp"}));
    // Frames have run since the reward, so either of the two states passes. The gate test looks
    // before any frame has run and expects exactly stay.
    const TransportPrisoner_Type state = TransportPrisonerTime::Of(function_Type::jiasushengchan)->turnoffLater;
    EXPECT_TRUE(state == TransportPrisoner_Type::stay || state == TransportPrisoner_Type::stay_now) << "the cycle counts it";
    EXPECT_FALSE(offer->activeSelf()) << "switched off at the glide's end";
    // Together with the 1.1 s above this makes 2.1 s since the reward, just past the 2 s after
    // which the panel is destroyed.
    driver.runFor(1.0f);
    EXPECT_FALSE(alive(offer)) << "gone 2 s after the reward";
    EXPECT_EQ(tip(), Localization::Get("GuidePanel1_tips20"));
    EXPECT_FALSE(data->bInNonForceGuideStage);
}

TEST_F(HelpScreensTest, TheGateQueueOfferBuysTheGateBoostAtOnce) {
    engine::Ref<engine::GameObject> offer(open("GuidePrisonQueuedGate"));
    driver.step();
    EXPECT_TRUE(driver.shown(at("GuidePrisonQueuedGate", "txt_tip")));
    ASSERT_TRUE(driver.click(at("GuidePrisonQueuedGate", "goBtnOk")));
    EXPECT_EQ(tip(), Localization::Get("GuidePanel1_tips23"));
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click(at("GuidePrisonQueuedGate", "goBtnOk")));
    service().ReportRewardedClosed();
    // The order is the reverse of the cell offer's: the gate boost is sent at once, ahead of the
    // watched event, because no glide comes between.
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"GateSpeedUp", "AdsWatched"}));
    EXPECT_EQ(TransportPrisonerTime::Of(function_Type::jiasutongdao)->turnoffLater, TransportPrisoner_Type::stay);
    EXPECT_EQ(tip(), Localization::Get("GuidePanel1_tips24"));
    EXPECT_FALSE(offer->activeSelf());
    driver.runFor(2.1f);
    EXPECT_FALSE(alive(offer));
    EXPECT_EQ(tip(), Localization::Get("GuidePanel1_tips25"));
    // The presses came in the first frames after opening, and the offer was then switched off, yet
    // the opening glide still arrived.
    expectNear(camera(), kOpening);
}

TEST_F(HelpScreensTest, AnOfferOpenedWhileItsBoostRunsHasNoVideoButton) {
    // No boost is started here. Switching on the daojishi object of the HUD button is enough for
    // the offer to leave out its video button.
    driver.Find("Canvas/Panel/bot/RightBanner/jiasutongdao/daojishi")->SetActive(true);
    open("GuidePrisonQueuedGate");
    driver.step();
    EXPECT_FALSE(driver.shown(at("GuidePrisonQueuedGate", "goBtnOk")));
    engine::GameObject::Destroy(engine::GameObject::FindWithTag("GuidePrisonQueuedGate"));
    // Lets the destroyed gate offer go before the next one is opened.
    driver.step();
    driver.Find("Canvas/Panel/bot/RightBanner/jiasushengchan/daojishi")->SetActive(true);
    open("GuidePrisonQueuedCeil");
    driver.step();
    EXPECT_FALSE(driver.shown(at("GuidePrisonQueuedCeil", "content/goBtnOk")));
}

// A close in mid-glide must not leave the guide flag up or the camera short of its goal. The close
// comes 0.3 s in, and by 1.3 s the glide has to be over.
TEST_F(HelpScreensTest, AnOfferClosedDuringItsGlideStillEndsTheGlide) {
    for (const char* guide : {"GuidePrisonQueuedGate", "GuidePrisonQueuedCeil"}) {
        SCOPED_TRACE(guide);
        open(guide);
        driver.runFor(0.3f);
        ASSERT_TRUE(data->bInNonForceGuideStage);
        const std::string close = at(guide, std::string(guide) == "GuidePrisonQueuedCeil" ? "content/btn_close" : "btn_close");
        ASSERT_TRUE(driver.click(close)) << driver.lastError();
        driver.runFor(1.0f);
        EXPECT_FALSE(data->bInNonForceGuideStage);
        expectNear(CameraCtrl::Instance->CameraOffset(), kOpening);
        // Moves the camera away from kOpening, so the second offer's glide has a real distance to
        // cover.
        engine::Camera::main()->transform()->setPosition({0, 100, 0});
    }
}

TEST_F(HelpScreensTest, TheAllowancePaysTenMinutesOfIncomeEveryTime) {
    // The second round opens the offer only 60 s after the first payment, which shows that it pays
    // again without a ten-minute wait.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        open("GuideJailAllowance");
        driver.step();
        // 600 s is ten minutes. The same amount is checked twice, as the formatted text on the
        // panel and as the exact rise of the wallet.
        const double award = lines->GetAllLinesProfitForAWhile(600, true);
        EXPECT_EQ(driver.text(at("GuideJailAllowance", "txt_money")),
                  BigData::FormatBigInteger(BigInteger::FromDouble(award), true));
        // Read just before the click, because the equality below leaves no room for other income
        // in between.
        const BigInteger before = data->GetPlayerDollars();
        service().rewardedReady = true;
        ASSERT_TRUE(driver.click(at("GuideJailAllowance", "btn_ads"))) << driver.lastError();
        service().ReportRewardedClosed();
        driver.step();
        EXPECT_EQ(data->GetPlayerDollars(), before + BigInteger::FromDouble(award));
        // Still 1 in the second round as well: the stored value does not add up over the payments.
        EXPECT_EQ(GamePlayerPrefs::GetInt(Key::AllowanceTimes), 1);
        EXPECT_EQ(GamePlayerPrefs::GetString(Key::lastAllowanceTime),
                  std::to_string(TimeNetSev::Instance()->GetTimeFrom1971()));
        EXPECT_EQ(engine::GameObject::FindWithTag("GuideJailAllowance"), nullptr);
        driver.runFor(60);
    }
    EXPECT_EQ(events.Count(EventDefine::AdsWatched), 2u);
}

// The tap opens the offer only if the button is greyed out while the tap component on the same
// object is still on. With both off or both on, nothing opens.
TEST_F(HelpScreensTest, AGreyedOutButtonsTapOpensTheAllowanceOffer) {
    struct {
        bool buttonInteractable, componentInteractable, opens;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        engine::GameObject* b = engine::GameObject::Create("btn_test", UIManager::Instance->top.get());
        auto* button = b->AddComponent<engine::Button>();
        button->interactable = c.buttonInteractable;
        auto* click = b->AddComponent<InterFaceClick>();
        click->interactable = c.componentInteractable;
        // Calls the handler directly, without the hit test, and the offer must exist as soon as
        // the call returns.
        click->OnPointerClick({});
        EXPECT_EQ(engine::GameObject::FindWithTag("GuideJailAllowance") != nullptr, c.opens)
            << c.buttonInteractable << c.componentInteractable;
        engine::GameObject::Destroy(b);
        // Removes an offer left by this case; otherwise the next case would find it by tag and
        // count it as its own.
        if (engine::GameObject* g = engine::GameObject::FindWithTag("GuideJailAllowance")) engine::GameObject::Destroy(g);
        driver.step();
    }
}

TEST_F(HelpScreensTest, TheIdlePrisonerTalk) {
    UIManager::Instance->ShowPrisonIdlePanel();
    driver.step();
    EXPECT_EQ(driver.text(at("GuidePrisonIdle", "txt_jishao")), Localization::Get("GuidePanel1_tips15"));
    ASSERT_TRUE(driver.click(at("GuidePrisonIdle", "btn_close")));
    // The closed panel is looked up only after a frame, once its destruction has been carried out.
    driver.step();
    EXPECT_EQ(engine::GameObject::FindWithTag("GuidePrisonIdle"), nullptr);
}

} // namespace
} // namespace prison
