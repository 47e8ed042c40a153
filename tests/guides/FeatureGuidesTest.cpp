// The feature guides after the tutorial on the game layout: crowded queues, the first activity, the second line.
#include <gtest/gtest.h>

#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/text/Localization.h"
#include "ui/CameraCtrl.h"
#include "ui/FaCenter.h"
#include "ui/JaCenter.h"
#include "ui/JailCenter.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelTest.h"

namespace prison {
namespace {

using engine::Driver;

class FeatureGuidesTest : public testing::PanelTest {
protected:
    static bool open(const std::string& tag) { return engine::GameObject::FindWithTag(tag) != nullptr; }
    void CloseAll() {
        for (engine::GameObject* layer : {ui->mid.get(), ui->system.get()})
            for (engine::GameObject* c : layer->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
};

// Each crowded queue: its guide once (flight, hole over the cells or gate, the real panel through
// the hole removes it), later its tip; tips only at a construction level above 0; nothing with
// the cells at their top level; nothing while a panel is open.
TEST_F(FeatureGuidesTest, CrowdedQueuesGuideOnceThenTip) {
    struct Case {
        const char* guide;
        int reason; // UIManager.lineUp
        const char* panel;
        const char* tip;
    } cases[] = {{"GuideCeilCrowed", 2, "CeilPanel", "GuidePanel1_tips16"},
                 {"GuideGateCrowed", 1, "GatePanel", "NewAddTipS_name30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        auto check = [&] {
            ui->lineUp = c.reason;
            return c.reason == 2 ? ui->CheckShowCeilCrowedGuide() : ui->CheckShowGateCrowedGuide();
        };
        driver.runFor(5);
        ASSERT_TRUE(check());
        ASSERT_TRUE(open(c.guide));
        driver.step();
        EXPECT_TRUE(data->bInNonForceGuideStage) << "during the flight";
        ASSERT_TRUE(WaitFor([&] { return !data->bInNonForceGuideStage; }, 1.2f, "the flight's end"));
        EXPECT_EQ(CameraCtrl::Instance->CameraOffset(), engine::Camera::main()->transform()->position());
        const std::string hand = std::string("tag:") + c.guide + "/Target/tr_hand";
        ASSERT_TRUE(WaitFor([&] { return Driver::shown(hand); }, 3, "the hand"));
        const auto hole = Driver::rect(std::string("tag:") + c.guide + "/Target");
        ASSERT_TRUE(hole);
        driver.tap(hole->center());
        driver.step();
        EXPECT_TRUE(open(c.panel));
        EXPECT_FALSE(open(c.guide)) << "the panel takes the guide over";
        CloseAll();
        driver.runFor(5);
        ASSERT_TRUE(check());
        EXPECT_FALSE(open(c.guide)) << "shown once";
        EXPECT_EQ(Driver::text("GreenTip"), Localization::Get(c.tip));
    }
    // A fresh key, but a renovated prison: only the tip; a panel open: nothing.
    engine::PlayerPrefs::DeleteKey("HasShowGateCrowedGuide");
    data->data.jailItem.jailConstructLv = 1;
    driver.runFor(5);
    ui->lineUp = 1;
    ASSERT_TRUE(ui->CheckShowGateCrowedGuide());
    EXPECT_FALSE(open("GuideGateCrowed"));
    ui->ShowGatePanel();
    driver.runFor(5);
    ui->lineUp = 1;
    EXPECT_FALSE(ui->CheckShowGateCrowedGuide());
    CloseAll();
    // The cells at their top level: neither guide nor tip.
    engine::PlayerPrefs::DeleteKey("HasShowCeilCrowedGuide");
    data->data.ceilLv = data->maxCeilLv;
    driver.runFor(5);
    ui->lineUp = 2;
    EXPECT_FALSE(ui->CheckShowCeilCrowedGuide());
}

// The activity guide's copy over the HUD icon opens the centre on its security and activities tab
// and starts that tab's activity hint.
TEST_F(FeatureGuidesTest, ActivityGuideOpensTheActivitiesTab) {
    ui->ShowPanelSync("Guide/GuideJailActivity1", E_UI_Layer::Mid, false);
    driver.step();
    const auto copy = Driver::rect("tag:GuideJailActivity1/tr_img_icon");
    const auto icon = Driver::rect("YinXiaoIcon");
    ASSERT_TRUE(copy && icon);
    EXPECT_EQ(copy->center(), icon->center());
    EXPECT_TRUE(Driver::shown("tag:GuideJailActivity1/tr_hand"));
    ASSERT_TRUE(Click("tag:GuideJailActivity1/tr_img_icon"));
    driver.step();
    EXPECT_FALSE(open("GuideJailActivity1"));
    engine::GameObject* tab = engine::GameObject::FindWithTag("JaTab");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->activeInHierarchy());
    EXPECT_TRUE(tab->GetComponent<JaCenter>()->isInActivityGuide);
}

// The second-line guide: its first step continues by itself 4.5 s after the typing (or at once on a
// touch), its second step's copy opens the centre on the line-building tab, which takes it over.
TEST_F(FeatureGuidesTest, SecondLineGuideLeadsToTheLineBuildingTab) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touched" : "untouched");
        ui->ShowPanelSync("Guide/GuidePLine2Build1", E_UI_Layer::Mid, false);
        driver.step();
        EXPECT_TRUE(Driver::shown("tag:GuidePLine2Build1/content/go_btn_continue")) << "shown at once";
        if (touch) {
            ASSERT_TRUE(Click("tag:GuidePLine2Build1/touch"));
        } else {
            const auto automatic = TimeUntil([] { return open("GuidePLine2Build2"); }, 6);
            ASSERT_TRUE(automatic);
            EXPECT_NEAR(*automatic, 0.8f + 4.5f, 0.1f);
        }
        driver.step();
        EXPECT_FALSE(open("GuidePLine2Build1"));
        ASSERT_TRUE(open("GuidePLine2Build2"));
        EXPECT_EQ(ui->system->children().size(), 1u) << "one second step, no automatic one after the touch";
        driver.runFor(6);
        EXPECT_EQ(ui->system->children().size(), 1u);
        EXPECT_TRUE(data->bInNonForceGuideStage);
        const auto hole = Driver::rect("tag:GuidePLine2Build2/Target");
        const auto icon = Driver::rect("tag:chanxianTag");
        ASSERT_TRUE(hole && icon);
        EXPECT_EQ(hole->center(), icon->center());
        ASSERT_TRUE(Click("tag:GuidePLine2Build2/tr_img_icon"));
        driver.step();
        EXPECT_FALSE(open("GuidePLine2Build2")) << "the line-building tab takes the guide over";
        EXPECT_FALSE(data->bInNonForceGuideStage);
        engine::GameObject* centre = engine::GameObject::FindWithTag("JailCenter");
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->GetComponent<JailCenter>()->currentTab, 0);
        EXPECT_TRUE(centre->GetComponentInChildren<FaCenter>()->isInBuildLine2Guide);
        CloseAll();
    }
}

} // namespace
} // namespace prison
