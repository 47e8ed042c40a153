// The renovation guide (R1, R2) and the permanent-effect guide (P1, P2) over the real HUD, the
// renovation panel, the line panels and the camera.
#include <gtest/gtest.h>

#include "data/tables/JailConfig.h"
#include "engine/PlayerPrefs.h"
#include "features/lines/PLYongJiuPanel.h"
#include "features/renovation/RebuildItemGrid.h"
#include "framework/text/Localization.h"
#include "guides/RenovatePermanentGuides.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

class RenovatePermanentGuidesTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::MainPanelTest::SetUp();
        lines->BuildAProductLine(0);
        driver.step();
    }
    // Goes straight to the UI manager, past the triggers and the preferences that note a guide as
    // shown, so a test can start at a later guide. The extra frame lets the new guide start before
    // its state is read.
    engine::GameObject* open(const char* guide, E_UI_Layer layer = E_UI_Layer::Mid) {
        engine::GameObject* g = UIManager::Instance->ShowPanelSync(std::string("Guide/") + guide, layer, false);
        driver.step();
        return g;
    }
    // Destroy takes effect later, so a closed guide can still be found by its tag for a moment;
    // one pending destruction counts as gone.
    static bool there(const char* tag) {
        engine::GameObject* g = engine::GameObject::FindWithTag(tag);
        return g && !g->isDestroyPending();
    }
    bool waitShown(const std::string& path) {
        return driver.runUntil([&] { return engine::Driver::shown(path); }, 3.0f);
    }
    // Continue presses until the third line of R1 shows its copy.
    void toThirdLine() {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it; the
        // caller's own check of the icon copy then stops the test.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(waitShown("tag:GuideRenovate1/content/go_btn_continue"));
            ASSERT_TRUE(driver.click("tag:GuideRenovate1/content/go_btn_continue")) << driver.lastError();
        }
        // The third line has no continue button to wait for, so a fixed time is run instead.
        driver.runFor(1.5f);
    }
};

TEST_F(RenovatePermanentGuidesTest, RenovationGuideRunsTheFreeKeepLinesRenovation) {
    // The money trigger opens the guide once the wallet covers renovation level 1 (the earlier
    // feature guides already shown).
    engine::PlayerPrefs::SetInt("HasShowGuideActivity", 1);
    engine::PlayerPrefs::SetInt("HasShowGuidePLine2Build", 1);
    driver.runFor(2.1f);
    money(JailConfig::reConstructConfig()[1].reConstructCost + 10);
    driver.step();
    ASSERT_TRUE(there("GuideRenovate1"));
    // The preference is already written while the guide is still open, so it records the opening
    // and not the completion.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HasShowGuideRenovate"), 1);
    EXPECT_TRUE(data->bInGuideUIStage);
    EXPECT_FALSE(driver.shown("tag:GuideRenovate1/tr_img_icon")) << "hidden during the talk";
    // The HUD's renovation icon shows its red dot; the copy shows it too.
    MainPanel::TagHongDian(engine::GameObject::FindWithTag("renovateIconTag"), true);
    toThirdLine();
    ASSERT_TRUE(driver.shown("tag:GuideRenovate1/tr_img_icon"));
    EXPECT_FALSE(driver.shown("tag:GuideRenovate1/content/go_btn_continue"));
    EXPECT_TRUE(driver.shown("tag:GuideRenovate1/tr_img_icon/hongdian"));
    ASSERT_TRUE(driver.click("tag:GuideRenovate1/tr_img_icon")) << driver.lastError();
    driver.step();
    // One press does the whole hand-over: the first guide closes, and the panel and the second
    // guide open. The stage flag must survive this, although removing a guide by other means
    // clears it, as a later test checks.
    EXPECT_FALSE(there("GuideRenovate1"));
    ASSERT_TRUE(there("GuideRenovate2"));
    ASSERT_TRUE(there("renovatePanel"));
    EXPECT_TRUE(data->bInGuideUIStage) << "kept through the hand-over";
    EXPECT_EQ(driver.text("tag:GuideRenovate2/content/txt_cost"), "本次免费");
    EXPECT_FALSE(driver.shown("tag:GuideRenovate2/hi_btn_jz"));
    ASSERT_TRUE(waitShown("tag:GuideRenovate2/content/go_btn_continue"));
    ASSERT_TRUE(driver.click("tag:GuideRenovate2/content/go_btn_continue")) << driver.lastError();
    ASSERT_TRUE(driver.shown("tag:GuideRenovate2/hi_btn_jz"));
    EXPECT_FALSE(driver.shown("tag:GuideRenovate2/content"));
    const int level = data->GetJailConstructLv();
    const BigInteger before = data->GetPlayerDollars();
    ASSERT_TRUE(driver.click("tag:GuideRenovate2/hi_btn_jz")) << driver.lastError();
    driver.runFor(0.5f);
    EXPECT_TRUE(RebuildItemGrid::RenovationBegun());
    EXPECT_LT(data->GetPlayerDollars(), before) << "the cost paid";
    driver.runFor(1.0f);
    EXPECT_EQ(data->GetJailConstructLv(), level + 1) << "the keep-lines renovation ran";
    EXPECT_TRUE(data->bInGuideUIStage) << "set until the renovation reloads the scene";
}

TEST_F(RenovatePermanentGuidesTest, TheSecondStepShowsItsCopyByItselfAfterTenSeconds) {
    UIManager::Instance->ShowPanelSync("RebuildPanel", E_UI_Layer::Mid, false);
    open("GuideRenovate2");
    // The two runs bracket the limit: nothing at about 9.5 seconds, the copy at about 10.5, with
    // no press on continue in between.
    driver.runFor(9.5f);
    EXPECT_FALSE(driver.shown("tag:GuideRenovate2/hi_btn_jz"));
    driver.runFor(1.0f);
    EXPECT_TRUE(driver.shown("tag:GuideRenovate2/hi_btn_jz"));
}

TEST_F(RenovatePermanentGuidesTest, GuidesGoneBeforeARenovationFreeTheSceneTaps) {
    for (const char* guide : {"GuideRenovate1", "GuideRenovate2"}) {
        SCOPED_TRACE(guide);
        open(guide);
        // Set by hand so that the check below proves a change from true to false, whatever the
        // opening itself did.
        data->bInGuideUIStage = true;
        // The incident tutorial clears "mid" before any renovation.
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
        EXPECT_FALSE(data->bInGuideUIStage);
    }
}

TEST_F(RenovatePermanentGuidesTest, ThePermanentGuideEndsInTheTabsOwnHand) {
    open("GuidePermanent1");
    EXPECT_TRUE(data->bInNonForceGuideStage);
    driver.runFor(0.6f);
    EXPECT_TRUE(driver.shown("tag:GuidePermanent1/Target/tr_hand"));
    // Line 0's panel takes the step over and opens the second step on System.
    UIManager::Instance->ShowProductLineDetailPanel(0);
    driver.runFor(0.2f);
    EXPECT_FALSE(there("GuidePermanent1"));
    // The non-force flag drops with the first step, so the second step is on screen without it.
    EXPECT_FALSE(data->bInNonForceGuideStage);
    ASSERT_TRUE(there("GuidePermanent2"));
    EXPECT_EQ(driver.text("tag:GuidePermanent2/content/txt_permanent"), Localization::Get("GuidePanel1_tips6"));
    ASSERT_TRUE(driver.click("tag:GuidePermanent2/tr_img_icon")) << driver.lastError();
    driver.step();
    EXPECT_FALSE(there("GuidePermanent2"));
    engine::GameObject* tab = engine::GameObject::FindWithTag("PLingYongjiuTab");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->activeInHierarchy()) << "line 0's panel shows its permanent-effects tab";
    auto* yj = tab->GetComponent<PLYongJiuPanel>();
    ASSERT_NE(yj, nullptr);
    EXPECT_TRUE(yj->tr_hand && yj->tr_hand->activeInHierarchy()) << "the tab's own hand";
}

TEST_F(RenovatePermanentGuidesTest, EachGuideOpensOnce) {
    engine::PlayerPrefs::SetInt("HasShowGuidePermanent", 1);
    // This is the game's own request, which looks at the preference; open() would show the guide
    // regardless.
    UIManager::Instance->ShowGuidePermanetPanel();
    driver.step();
    EXPECT_FALSE(there("GuidePermanent1"));
}

} // namespace
} // namespace prison
