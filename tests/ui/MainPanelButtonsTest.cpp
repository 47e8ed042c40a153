// The main HUD's buttons, incident entries, tutorial steps and the two information panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/boosts/AdsAcceler.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Log.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/StaticData.h"
#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"
#include "support/EventRecorder.h"
#include "ui/HudCallees.h"
#include "ui/MainPanelFixture.h"

using namespace prison;
using prison::testing::kBom;
using prison::testing::kTop;
using prison::testing::MainPanelTest;

namespace {

// Presses the main HUD's buttons and checks which panel, hint or request follows. Panels are
// looked for under the UI manager's "mid", and opened() also accepts a logged missing template, so
// the captured log is cleared before a press that it judges. The incident entry depends on saved
// flags, which are written before each press, while the tutorial steps are called on the HUD
// directly and leave their requests in hud::requests().
TEST_F(MainPanelTest, ButtonsOpenTheirPanelsAndNoneCountsAVendingCollection) {
    prison::testing::EventRecorder events;
    events.Record<EventDefine::vendFetched>();
    struct Case {
        std::string button;
        std::string panel;
    } cases[] = {
        {"Panel/top/SettingIcon", "Setup"},
        {"Panel/top/AdtIcon", "Adsx2Panel"},
        {"Panel/bot/BomIcons/TaskIcon", "TaskPanel"},
        {"Panel/bot/BomIcons/PLBuildIcon", "JailCenter"},
        {"Panel/bot/BomIcons/YinXiaoIcon", "JailCenter"},
        {"Panel/bot/BomIcons/YinShouIcon", "JailCenter"},
        {"Panel/bot/BomIcons/GateIcon", "GatePanel"},
        {"Panel/bot/BomIcons/CeilIcon", "CeilPanel"},
        {"Panel/bot/BomIcons/RenovateIcon", "RebuildPanel"},
        {"Panel/bot/RightBanner/yunshuqiufan", "transportPrisoner"},
        {"Panel/bot/RightBanner/jiasushengchan", "Jiasushengchan"},
        {"Panel/bot/RightBanner/jiasutongdao", "Jiasutongdao"},
    };
    // The boost buttons show once their cycle's wait is over (here at once); with their free
    // trials used, a press opens the offer panel.
    for (auto type : {function_Type::yunshuqiufan, function_Type::jiasushengchan, function_Type::jiasutongdao}) {
        TransportPrisonerTime::Of(type)->Show();
        // Written before RefreshState so that the refresh already finds the free trial used.
        GamePlayerPrefs::SetInt(AdsAcceler::Of(type)->row().flagKey, 1);
        AdsAcceler::Of(type)->RefreshState();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Three buttons expect JailCenter, so a missing-template line left from one of them would
        // pass for the next.
        engine::Debug::ClearCaptured();
        ASSERT_TRUE(driver.click("Canvas/" + c.button)) << driver.lastError();
        driver.runFor(0.2f);
        EXPECT_TRUE(opened(c.panel));
        // Empties "mid" for the same reason: a JailCenter left open by PLBuildIcon would satisfy
        // the check for YinXiaoIcon even if that button did nothing.
        for (engine::GameObject* o : UIManager::Instance->mid->children()) engine::GameObject::Destroy(o);
        driver.step();
    }
    hud->SaleIcon->SetActive(true);
    engine::Debug::ClearCaptured();
    ASSERT_TRUE(driver.click(kTop + "SaleIcon")) << driver.lastError();
    driver.runFor(0.2f);
    EXPECT_TRUE(opened("SalePanel"));
    // Covers all thirteen presses, the twelve of the table and SaleIcon. The direct call below
    // then brings the count to 1, which shows that the recorder was listening and the zero is
    // real.
    EXPECT_EQ(events.Count(EventDefine::vendFetched), 0u);
    hud->OnVendButtonClicked();
    EXPECT_EQ(events.Count(EventDefine::vendFetched), 1u) << "the handler itself still counts";
}

TEST_F(MainPanelTest, IncidentEntries) {
    const std::string roster = kTop + "newYunjin";
    EXPECT_TRUE(driver.shown(roster + "/newYinjinTips")) << "until the incident tutorial is done";
    // The hint is compared with an English text, so the table has to be loaded and the language
    // switched before it is read.
    Tessel::Data::StaticData::OnInit(); // the language table, in English
    Localization::LoadLanguageConfig();
    Localization::SwitchLanguage("en");
    EXPECT_EQ(driver.text(roster + "/newYinjinTips"), "Special Guards") << "the hint names the roster";
    EXPECT_FALSE(driver.shown("Canvas/Newjingbao"));
    struct Case {
        bool hero2, opened, tutorialDone;
        bool rosterShown, tipsShown;
        std::string greenTip;
    } cases[] = {
        {false, true, true, false, true, "玩法将在建造车辆生产线后解锁"}, // even after the incident tutorial
        {true, false, false, false, true, ""},                            // the mode not opened yet: nothing
        {true, true, false, true, false, ""},                             // the tutorial's next step too
        {true, true, true, true, true, ""},
    };
    // The flags act in order: without hero2 the press gives only the green tip, and without opened
    // it gives nothing. With both set the roster opens, and tutorialDone decides whether the hint
    // stays.
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetInt("Hero2LockOff", c.hero2 ? 1 : 0);
        engine::SaveStore::Save("NewGameGUI", c.opened ? 1 : 0);
        engine::SaveStore::Save("NewGameGruide", c.tutorialDone ? 1 : 0);
        // The third case hides the hint, so without this reset the fourth would find it hidden and
        // fail.
        hud->newYinjinTips->SetActive(true);
        engine::Debug::ClearCaptured();
        hud::requests().clear();
        ASSERT_TRUE(driver.click(roster)) << driver.lastError();
        engine::GameObject* rosterPanel = NewUIManger::Instance()->Live(UITw::JailerOrAchievementPanel);
        EXPECT_EQ(rosterPanel && rosterPanel->activeInHierarchy(), c.rosterShown);
        if (rosterPanel) NewUIManger::Instance()->CloseUI(UITw::JailerOrAchievementPanel); // parked for the next case
        EXPECT_EQ(hud->newYinjinTips->activeSelf(), c.tipsShown);
        // Only the third case meets both conditions: the roster opens while its tutorial is
        // unfinished, so a request must have been recorded. In the other three the list has to
        // stay empty.
        EXPECT_EQ(!hud::requests().empty(), c.rosterShown && !c.tutorialDone);
        // An empty greenTip means that the tip is not checked in that case, not that it is proved
        // absent.
        if (!c.greenTip.empty()) { EXPECT_EQ(driver.text("GreenTip"), c.greenTip); }
    }
    // The entry was found hidden at the start of the test, so it has to be switched on before it
    // can be pressed.
    hud->newJingbao->SetActive(true);
    engine::Debug::ClearCaptured();
    ASSERT_TRUE(driver.click("Canvas/Newjingbao")) << driver.lastError();
    EXPECT_TRUE(driver.shown("mid/TaskPanel")) << "the incident list";
}

TEST_F(MainPanelTest, TutorialShowsTheBarsInSteps) {
    const std::string right = "Canvas/Panel/bot/RightBanner", bom = "Canvas/Panel/bot/BomIcons";
    // Both bars are hidden first, so whatever shows later was brought up by the calls under test.
    // The top comes first, then BomIcons, and RightBanner last.
    driver.Find("Canvas/Panel/top")->SetActive(false);
    driver.Find("Canvas/Panel/bot")->SetActive(false);
    hud->ShowTopIcons();
    EXPECT_TRUE(driver.shown(kTop + "DollarsBar"));
    EXPECT_FALSE(driver.shown(right));
    EXPECT_FALSE(driver.shown(bom));
    // Cleared once before the last two steps, so the list compared at the end holds the requests
    // of ShowDownUI and ShowOtherIcons together. The comparison is exact: two equal entries, and a
    // third or a missing one fails.
    hud::requests().clear();
    hud->ShowDownUI();
    EXPECT_TRUE(driver.shown(bom));
    EXPECT_FALSE(driver.shown(right));
    hud->ShowOtherIcons();
    EXPECT_TRUE(driver.shown(right));
    EXPECT_EQ(hud::requests(),
              (std::vector<std::string>{"circulateTime jiasushengchan 180", "circulateTime jiasushengchan 180"}));
}

TEST_F(MainPanelTest, InformationPanelsShowTheLanguagesCloseAndGoOnATouch) {
    for (const char* name : {"canteenPanel", "MedicalRoomPanel"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "canteenPanel")
            UIManager::Instance->ShowJailCanteenPanel();
        else
            UIManager::Instance->ShowMedicalRoomPanel();
        driver.step();
        const std::string path = std::string("Canvas/mid/") + name;
        ASSERT_TRUE(driver.shown(path));
        EXPECT_EQ(driver.sprite(path + "/bg/img_close"), "close_ch") << "the Chinese index";
        // The press goes to the panel's root rather than to its close image. No step follows, so
        // the panel must already be gone when the click returns.
        ASSERT_TRUE(driver.click(path)) << driver.lastError();
        EXPECT_EQ(driver.Find(path), nullptr);
    }
}

} // namespace
