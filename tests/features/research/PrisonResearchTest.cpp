// The research institute through the HUD: stake and payout, the twelve-hour countdown across
// restarts, the claims (plain and for a video), the red dot, and damaged stored values.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "features/research/PrisonResearch.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using testing::kBom;
using testing::kTestEpoch;

// Plays the research panel through the real HUD: taps go in by object path, and results are read
// from the labels, the diamond balance and the stored keys. A research moves from start_Type to
// stay_Type when diamonds are invested, to end_Type when twelve hours have passed, and back to
// start_Type when claimed; storage holds these as 1, 2 and 0. The fixture restarts the scene once
// before each of its tests, and `research` points at the panel of the latest start. The two
// PrisonResearchStake tests need no scene and check the conversions alone.
const std::string kPanel = "Canvas/PrisonResearch/";

class PrisonResearchTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::MainPanelTest::SetUp();
        data->data.jailItem.jailConstructLv = 1; // the entry shows from the first renovation on
        // Saves the level just set and builds the HUD anew from it; this call also gives
        // `research` its first value.
        restartAfter(0);
    }
    // The scene started anew on the saved state, the device clock `seconds` later.
    void restartAfter(double seconds) {
        // Read before the reset, so that the new time counts on from the run that is ending.
        const double now = engine::DeviceClock::UtcNowSeconds();
        // All three saves must come before ResetProcessState; what is only in memory would not
        // reach the next start.
        data->SaveGamedataFile();
        lines->SavePldataFile();
        engine::PlayerPrefs::Save();
        testing::ResetProcessState();
        // Clearing before start() leaves the messages of the loading itself in the log, which the
        // damaged-values test looks for.
        engine::Debug::ClearCaptured();
        engine::DeviceClock::SetUtcNowSeconds(now + seconds);
        start();
        // The old panel went with the old scene, so any pointer taken before a restart has to be
        // fetched again.
        research = panel();
    }
    PrisonResearch* panel() const {
        engine::GameObject* go = hud->prReseachPanel.get();
        return go ? go->GetComponent<PrisonResearch>() : nullptr;
    }
    void open() {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(driver.click(kBom + "ResearchIcon")) << driver.lastError();
        driver.runFor(0.6f);
    }
    // The balance can only be changed by a difference: holding 10, diamonds(4) adds -6 and leaves
    // exactly 4.
    void diamonds(int n) { data->AddPlayerDiamonds(n - data->GetPlayerDiamonds()); }
    // Slider 0 sets the stake; slider 1 shows the progress of a running research.
    void slide(float v) { research->moneyPlans[0]->setValue(v); }
    // For taps that must land. The tests call driver.click directly where a second tap may find
    // its button gone.
    bool press(const std::string& path) {
        const bool ok = driver.click(kPanel + path);
        EXPECT_TRUE(ok) << driver.lastError();
        return ok;
    }
    // An invest of `stake` (slider at stake / 100) with plenty of diamonds.
    void invest(int stake) {
        diamonds(1000);
        // Half a step below the round value: a stake of 20 sets 0.195, which counts as 20 just as
        // 0.085 counts as 9 in the table below.
        slide(static_cast<float>(stake) / 100.0f - 0.005f);
        // The panel takes over the new balance and slider value at its next refresh, so it gets
        // some frames before the tap.
        driver.steps(10);
        press("view_choose/btn_putin");
    }
    PrisonResearch* research = nullptr;
};

TEST(PrisonResearchStake, SliderToStakeAndPayoutInSinglePrecision) {
    // The stake is never below 5, even with the slider at 0. The payout is the stake plus a fifth
    // with the fraction cut off: 9 gives 10.8 and pays 10, 99 gives 118.8 and pays 118.
    struct {
        float slider;
        int stake, payout;
    } cases[] = {{0.0f, 5, 6}, {0.05f, 5, 6}, {0.07f, 7, 8}, {0.085f, 9, 10}, {0.985f, 99, 118}, {0.999f, 100, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrisonResearch::StakeFor(c.slider), c.stake) << c.slider;
        EXPECT_EQ(PrisonResearch::PayoutFor(c.stake), c.payout) << c.slider;
    }
}

TEST(PrisonResearchStake, StartTextRoundTripsAndRejectsDamage) {
    const DateTime t = DateTime::FromCivil(2026, 5, 3, 14, 7, 9, DateTime::Kind::Local);
    // Year, month, day, hour, minute and second joined by T, without leading zeros.
    EXPECT_EQ(PrisonResearch::RealityTimeText(t), "2026T5T3T14T7T9");
    EXPECT_EQ(PrisonResearch::ParseRealityTime("2026T5T3T14T7T9"), t);
    // In order: empty, one field short, one too many, month 13, a 31st of April, a letter for a
    // digit, a blank inside a field, and a year too large for an integer.
    for (const char* bad : {"", "2026T5T3T14T7", "2026T5T3T14T7T9T1", "2026T13T3T14T7T9", "2026T4T31T0T0T0",
                            "xT5T3T14T7T9", "2026T5T3T14T7T 9", "99999999999999999999T1T1T0T0T0"})
        EXPECT_FALSE(PrisonResearch::ParseRealityTime(bad)) << bad;
}

TEST_F(PrisonResearchTest, TheHudPreloadsThePanelHiddenAndOpensIt) {
    // Non-null before any tap: the panel was created together with the HUD.
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 0.0f);
    EXPECT_FALSE(driver.shown(kPanel + "effect"));
    open();
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 1.0f);
    EXPECT_TRUE(driver.shown(kPanel + "effect"));
    EXPECT_EQ(driver.text(kPanel + "view_choose/txt_baifenbi"), "20%");
    EXPECT_EQ(driver.text(kPanel + "view_choose/text1_1"), Localization::Get("NewAddTipS_name20"));
    EXPECT_EQ(driver.text(kPanel + "view_claim/btn_money/text3_4"), Localization::Get("WecPanel_name4"));
    press("btn_close");
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 0.0f);
    // Invisible is not enough: a panel that still caught raycasts would swallow the taps meant for
    // the HUD beneath it.
    EXPECT_FALSE(hud->prReseachPanelGr->blocksRaycasts());
    EXPECT_FALSE(driver.shown(kPanel + "effect"));
}

TEST_F(PrisonResearchTest, InvestingPaysTheStakeOnceAndStoresTheResearch) {
    open();
    invest(20);
    EXPECT_EQ(data->GetPlayerDiamonds(), 980);
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::stay_Type);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::prisonResearchType), 1);
    // The payout is fixed when investing, 20 * 1.2 = 24, and stored as text.
    EXPECT_EQ(GamePlayerPrefs::GetString(Key::BigIntegerputintoMoneyBigInteger), "24");
    EXPECT_EQ(GamePlayerPrefs::GetString(Key::putintoMoneytext), "20");
    EXPECT_EQ(GamePlayerPrefs::GetString(Key::earnMoneytext), "24");
    // rfind with position 0 tests for a prefix; the seconds are left open because frames have
    // already run.
    EXPECT_EQ(GamePlayerPrefs::GetString(Key::realityTime).rfind("2026T1T1T0T0T", 0), 0u) << "the test's first seconds";
    // A second tap before the views follow the state invests nothing more.
    driver.click(kPanel + "view_choose/btn_putin");
    EXPECT_EQ(data->GetPlayerDiamonds(), 980);
    driver.steps(10);
    EXPECT_TRUE(driver.shown(kPanel + "view_running"));
    EXPECT_FALSE(driver.shown(kPanel + "view_choose"));
    // The stored texts stay while the (hidden) slider moves.
    slide(0.9f);
    driver.steps(10);
    EXPECT_EQ(driver.text(kPanel + "view_running/txt_stake1"), "20");
    EXPECT_EQ(driver.text(kPanel + "view_running/txt_earn1"), "24");
}

TEST_F(PrisonResearchTest, ShortOfDiamondsTheInvestButtonTurnsGreyAndDoesNothing) {
    open();
    // One below the smallest stake of 5.
    diamonds(4);
    driver.steps(10);
    EXPECT_EQ(driver.text(kPanel + "view_choose/txt_canGet"), Localization::Get("NewAddTipS_name16"));
    EXPECT_EQ(research->btnPutIn->gameObject()->GetComponent<engine::Image>()->sprite, research->putinImgs[1]);
    press("view_choose/btn_putin");
    EXPECT_EQ(data->GetPlayerDiamonds(), 4);
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::start_Type);
    // Diamonds spent elsewhere between two refreshes: the press itself checks them.
    diamonds(50);
    driver.steps(10);
    EXPECT_EQ(driver.text(kPanel + "view_choose/txt_canGet"), Localization::Get("NewAddTipS_name17"));
    // No frame runs between this and the press, so the panel still shows the invest as affordable
    // and only the check inside OnStartButton can refuse it.
    diamonds(4);
    research->OnStartButton();
    EXPECT_EQ(data->GetPlayerDiamonds(), 4);
}

TEST_F(PrisonResearchTest, TheTimeLeftIsRecomputedAtEveryStart) {
    open();
    invest(10);
    restartAfter(2 * 3600);
    driver.steps(10);
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::stay_Type);
    // Twelve hours are 43200 s; less the 7200 s away, 36000 remain. The 5 s allow for the time
    // played before the restart.
    EXPECT_GE(research->curDateTime, 36000 - 5);
    EXPECT_LE(research->curDateTime, 36000);
    const std::string left = driver.text(kPanel + "view_running/txt_curTime");
    EXPECT_TRUE(left == "10:00:00" || left.rfind("09:59:5", 0) == 0) << left;
    // Two hours of twelve, 1/6, shown as 16.67 percent.
    EXPECT_NEAR(research->moneyPlans[1]->value(), 1.0f / 6.0f, 0.001f);
    EXPECT_EQ(driver.text(kPanel + "view_running/txt_jindu0").substr(0, 5), "16.67");
    EXPECT_FALSE(driver.shown(kBom + "ResearchIcon/hongdian"));

    // The stored start stays the same across restarts, so 2 + 11 = 13 hours have now passed, more
    // than the twelve needed.
    restartAfter(11 * 3600);
    open();
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::end_Type);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::prisonResearchType), 2);
    EXPECT_TRUE(driver.shown(kPanel + "view_claim"));
    EXPECT_EQ(driver.text(kPanel + "view_claim/txt_jindu1"), "100%");
    driver.runFor(0.6f);
    EXPECT_TRUE(driver.shown(kBom + "ResearchIcon/hongdian"));
    EXPECT_FALSE(driver.shown(kBom + "ResearchIcon/yjsNewTxt")) << "hidden once a research ran";
}

TEST_F(PrisonResearchTest, APlainClaimPaysOnceAndTheCountdownRunsOut) {
    open();
    invest(50);
    EXPECT_EQ(data->GetPlayerDiamonds(), 950);
    // Shortens the wait: the counter drops by one each second, so 3.5 s cover the last three and
    // would show it going below 0.
    research->curDateTime = 3;
    driver.runFor(3.5f);
    EXPECT_EQ(research->curDateTime, 0);
    driver.steps(20);
    ASSERT_TRUE(driver.shown(kPanel + "view_claim"));
    press("view_claim/btn_money");
    EXPECT_EQ(data->GetPlayerDiamonds(), 950 + 60);
    // A second tap before the views follow pays nothing.
    driver.click(kPanel + "view_claim/btn_money");
    // Called past the button, so it is the state, already back at start_Type, that refuses the
    // second payment.
    research->RewardManage(false);
    EXPECT_EQ(data->GetPlayerDiamonds(), 950 + 60);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::prisonResearchType), 0);
    driver.steps(10);
    EXPECT_TRUE(driver.shown(kPanel + "view_choose"));
}

TEST_F(PrisonResearchTest, TheVideoDoublesTheClaim) {
    testing::EventRecorder watched;
    watched.Record<EventDefine::AdsWatched>();
    open();
    invest(100);
    // Ends the research at once; the following steps let the state turn to end_Type.
    research->curDateTime = 0;
    driver.steps(20);
    // No video: the tip, the claim still open.
    press("view_claim/btn_ads");
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::end_Type);
    EXPECT_EQ(data->GetPlayerDiamonds(), 900);
    LocalAdService::Get().rewardedReady = true;
    press("view_claim/btn_ads");
    // A video that failed to play reports not completed: nothing changes, both claims stay open.
    MyMetaVelm::Get().videoWatchedCallback(false);
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::end_Type);
    EXPECT_EQ(data->GetPlayerDiamonds(), 900);
    LocalAdService::Get().ReportRewardedClosed();
    // The payout for 100 is 120, and the video doubles it to 240.
    EXPECT_EQ(data->GetPlayerDiamonds(), 900 + 240);
    // Neither the missing video nor the failed one counts as watched.
    EXPECT_EQ(watched.Count(EventDefine::AdsWatched), 1);
}

TEST_F(PrisonResearchTest, DamagedStoredValuesEndTheResearchAndPayNothing) {
    open();
    invest(30);
    // The seconds are missing, so the start cannot be parsed.
    GamePlayerPrefs::SetString(Key::realityTime, "2026T1T1T0T0");
    GamePlayerPrefs::SetString(Key::BigIntegerputintoMoneyBigInteger, "3x6");
    // One minute is far short of twelve hours: the research ends because its start is unreadable,
    // not because its time is up.
    restartAfter(60);
    EXPECT_TRUE(logged("unreadable research start"));
    driver.steps(20);
    ASSERT_EQ(research->prisonResearch_Type, PrisonResearch_Type::end_Type);
    const int before = data->GetPlayerDiamonds();
    research->OnMoneyButton();
    EXPECT_TRUE(logged("unreadable payout"));
    EXPECT_EQ(data->GetPlayerDiamonds(), before);
    // The state returns to the start although nothing was paid, so a new research can be made.
    EXPECT_EQ(research->prisonResearch_Type, PrisonResearch_Type::start_Type);
}

TEST_F(PrisonResearchTest, TheCountdownEndsWithItsPanel) {
    open();
    // Counted with the panel open, so that the one routine added by investing is the countdown.
    const size_t idle = engine::World::Get().liveRoutineCount();
    invest(10);
    EXPECT_EQ(engine::World::Get().liveRoutineCount(), idle + 1);
    engine::GameObject::Destroy(hud->prReseachPanel.get());
    // Destroy takes effect with the frame, and the countdown must stop with its panel.
    driver.step();
    EXPECT_EQ(engine::World::Get().liveRoutineCount(), idle);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::prisonResearchType), 1) << "written when destroyed";
}

} // namespace
} // namespace prison
