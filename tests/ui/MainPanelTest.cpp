// The main HUD on the compact game scene with the real game state: its template, texts from the
// bus, the red dots, the queue alarm, the salesman countdown and the research entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"
#include "support/EventRecorder.h"
#include "support/LayoutTest.h"
#include "ui/HudCallees.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"

#include "ui/MainPanelFixture.h"

using namespace prison;
using prison::testing::kBom;
using prison::testing::kTop;
using prison::testing::MainPanelTest;

namespace {

// Guides, boosts and the incident mode find the HUD's parts by these tags and paths.
TEST_F(MainPanelTest, TemplateCarriesTheNamesOthersLookUp) {
    // The last row expects "Untagged", so this test also fixes that the third countdown carries no
    // tag of its own; a tag added there would fail it.
    struct Case {
        std::string path, tag;
    } cases[] = {
        {"Canvas/Panel/top", "CanvasTop"},
        {"Canvas/Panel/bot", "CanvasBot"},
        {kBom + "PLBuildIcon", "chanxianTag"},
        {kBom + "RenovateIcon", "renovateIconTag"},
        {"Canvas/Panel/bot/RightBanner/yunshuqiufan/daojishi", "TransportPrisonerTimedaojishi"},
        {"Canvas/Panel/bot/RightBanner/jiasushengchan/daojishi", "TransportPrisonerTimedaojishiTwo"},
        {"Canvas/Panel/bot/RightBanner/jiasutongdao/daojishi", "Untagged"},
    };
    // ASSERT_NE ends the test at a missing path, because the next line reads the object's tag and
    // would dereference null.
    for (const Case& c : cases) {
        engine::GameObject* g = driver.Find(c.path);
        ASSERT_NE(g, nullptr) << c.path;
        EXPECT_EQ(g->tag(), c.tag) << c.path;
    }
    // The red dot is looked up by this child's name, and an icon without it silently never shows a
    // dot, so the template has to provide one on each of these four icons.
    for (engine::GameObject* icon :
         {hud->TaskIcon.get(), hud->PLBuildIcon.get(), hud->RenovateIcon.get(), hud->ResearchIcon.get()})
        ASSERT_NE(icon->transform()->Find("hongdian"), nullptr) << icon->name();
    EXPECT_EQ(hud->CanvasTop.get(), driver.Find("Canvas/Panel/top"));
    EXPECT_EQ(hud->newJingbao.get(), driver.Find("Canvas/Newjingbao"));
    EXPECT_TRUE(driver.shown(kTop + "leftBanner"));
    EXPECT_TRUE(driver.shown(kTop + "TaskBarGo")) << "the task strip's switch defaults to on";
    // A missing widget shows up as a log line, not as a failure of its own, so the captured log is
    // searched for both messages.
    EXPECT_FALSE(logged("needs the child")) << "every widget was found";
    EXPECT_FALSE(logged("the HUD lacks its button"));
}

// The rows build on each other and must keep their order. The wallet stands at 1999999 when
// 1999000 is taken away, which leaves 999; the diamonds stand at 7 when 100 are taken, and the
// text stops at 0 instead of going negative. Income is cut, not rounded: 999.99 reads "999/60" and
// 12349.9 reads "12.34K/60".
TEST_F(MainPanelTest, TextsFollowTheBus) {
    struct Case {
        std::function<void()> change;
        std::string path;
        std::string text;
    } cases[] = {
        {[&] { money(999); }, "DollarsBar/txt_dollars", "999"},
        {[&] { money(1999999); }, "DollarsBar/txt_dollars", "1.999M"}, // rounded down
        {[&] { data->AddPlayerDollars(BigInteger::FromDouble(-1999000)); }, "DollarsBar/txt_dollars", "999"},
        {[&] { data->AddPlayerDiamonds(7); }, "DiamondsBar/txt_diamonds", "7"},
        {[&] { data->AddPlayerDiamonds(-100); }, "DiamondsBar/txt_diamonds", "0"},
        {[] { EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(999.99); }, "DollarsBar/txt_dollarPerMin",
         "999/60"},
        {[] { EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(12349.9); }, "DollarsBar/txt_dollarPerMin",
         "12.34K/60"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(driver.text(kTop + c.path), c.text);
    }
    // The line economy's own broadcast: a built line shows its income.
    money(1e9);
    ASSERT_TRUE(lines->BuildAProductLine(0));
    const double perMin = lines->GetAllLinesProfitForAWhile(60, true);
    // A positive income is required first, since with 0 the text could match without the line
    // having contributed anything.
    ASSERT_GT(perMin, 0);
    // The expected text comes from the same formatter the game uses, so this checks that the
    // broadcast arrived with the right figure; the table above covers the digits.
    EXPECT_EQ(driver.text("Canvas/Panel/top/DollarsBar/txt_dollarPerMin"),
              BigData::FormatBigInteger(BigInteger::FromDouble(perMin), true) + "/60");
}

// The rows form one sequence: wallet, built lines, renovation level and dots carry over from row
// to row, so moving or removing one changes what the later ones test.
TEST_F(MainPanelTest, RedDots) {
    const auto& renovation = JailConfig::reConstructConfig();
    const double line1Price = ProductLineConfig::lines()[1].unlockCoin;
    const double line3Price = ProductLineConfig::lines()[3].unlockCoin;
    auto build = [&](int upTo) {
        money(1e80);
        for (int n = 0; n <= upTo; ++n)
            if (!lines->IsProductLineAlreadyBuild(n)) { ASSERT_TRUE(lines->BuildAProductLine(n)) << n; }
    };
    // Puts the save and the HUD at level lv by hand. The checked level has to be lv + 1, the next
    // one to buy, and the dot is cleared so that a later row sees whether the wallet change raised
    // it.
    auto renovated = [&](int lv) {
        data->data.jailItem.jailConstructLv = lv;
        hud->curCheckRenovateHongDianTag = lv + 1; // as a scene's start at that level sets it
        MainPanel::TagHongDian(hud->RenovateIcon, false);
    };
    // The icon pointers are read from the HUD when the table is built, so no setup may replace the
    // HUD.
    struct Case {
        const char* what;
        std::function<void()> setup;
        engine::GameObject* icon;
        bool dot;
    } cases[] = {
        {"no line built: money never raises the build dot", [&] { money(1e80); }, hud->PLBuildIcon.get(), false},
        {"line 0 built, short of line 1", [&] { build(0), money(line1Price - 1); }, hud->PLBuildIcon.get(), false},
        {"line 0 built, line 1 affordable", [&] { money(line1Price); }, hud->PLBuildIcon.get(), true},
        {"line 3 waits for the first renovation", [&] { build(2), money(line3Price * 10); }, hud->PLBuildIcon.get(),
         false},
        {"renovated once: line 3 affordable", [&] { renovated(1), money(line3Price * 10); }, hud->PLBuildIcon.get(),
         true},
        {"eleven lines: none left to build",
         [&] {
             renovated(5);
             build(10);
             money(1e80);
         },
         hud->PLBuildIcon.get(), false},
        {"renovation dot: short of the next level",
         [&] {
             // At level 0 the next level is 1, so its price is renovation[1]; one coin less must
             // leave the dot off, and the next row adds that coin.
             renovated(0);
             money(renovation[1].reConstructCost - 1);
         },
         hud->RenovateIcon.get(), false},
        {"renovation dot: next level affordable", [&] { money(renovation[1].reConstructCost); },
         hud->RenovateIcon.get(), true},
        {"renovation dot: cleared when the wallet falls short", [&] { money(renovation[1].reConstructCost - 1); },
         hud->RenovateIcon.get(), false},
        {"renovation dot: raised once a level and scene", [&] { money(renovation[1].reConstructCost); },
         hud->RenovateIcon.get(), false},
        {"renovation dot: the button clears it, money does not bring it back",
         [&] {
             // At level 1 the price is renovation[2]. The button is pressed with the exact price
             // in the wallet, then the amount is doubled to show that a further wallet change
             // leaves the dot off.
             renovated(1);
             money(renovation[2].reConstructCost);
             hud->OnGaiZaoButtonClicked();
             money(renovation[2].reConstructCost * 2);
         },
         hud->RenovateIcon.get(), false},
        {"renovation level 5: the closing row costs 0, so the first wallet change raises it",
         [&] {
             renovated(5);
             money(0);
         },
         hud->RenovateIcon.get(), true},
        {"task dot: a complete current task",
         [&] {
             // The counter is written straight into the save data, which sends no event, so the
             // HUD's check is called by hand.
             data->data.vendTimes = data->data.vendTargetTimes;
             hud->CheckTaskIconState();
         },
         hud->TaskIcon.get(), true},
    };
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(MainPanel::IsHondDianTaged(c.icon), c.dot) << c.what;
    }
    // The red dot is the icon's child "hongdian"; an icon without one never reads as tagged.
    engine::GameObject* setting = driver.Find(kTop + "SettingIcon");
    MainPanel::TagHongDian(setting, true);
    EXPECT_FALSE(MainPanel::IsHondDianTaged(setting));
    MainPanel::TagHongDian(hud->PLBuildIcon, true);
    EXPECT_TRUE(driver.shown(kBom + "PLBuildIcon/hongdian"));
    UIManager::Instance->ShowYinShouPanel();
    EXPECT_FALSE(MainPanel::IsHondDianTaged(hud->PLBuildIcon)) << "the statistics shortcut clears it";
}

// The cell reason 2 outranks the gate reason 1 in either order: {1, 2} and {2, 1} both end at 2.
// It gives way after the clear event alone, so {2, clear, 1} ends at 1.
TEST_F(MainPanelTest, QueueAlarmKeepsTheCellReason) {
    constexpr int kClear = 0;
    struct Case {
        std::vector<int> events; // 1 gate, 2 cell, kClear both clear
        int reason;
        const char* guide; // what the alarm opens
    } cases[] = {
        {{1}, 1, "Guide/GuidePrisonQueuedGate"},
        {{1, 2}, 2, "Guide/GuidePrisonQueuedCeil"},
        {{2, 1}, 2, "Guide/GuidePrisonQueuedCeil"},
        {{1, 2, kClear}, 0, nullptr},
        {{2, kClear, 1}, 1, "Guide/GuidePrisonQueuedGate"},
    };
    data->bInNonForceGuideStage = true; // the crowding guides stay out of the way here
    for (const Case& c : cases) {
        for (int e : c.events)
            if (e == kClear)
                EventCenter::Send<EventDefine::PrisonerLineUpNotThanCount>();
            else
                EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(e);
        // The HUD and the UI manager each hold the reason, and the two must agree after the same
        // events.
        EXPECT_EQ(hud->lineUpReason, c.reason);
        EXPECT_EQ(UIManager::Instance->lineUp, c.reason);
        const std::string alarm = kTop + "AlarmIcon";
        EXPECT_EQ(driver.shown(alarm), c.guide != nullptr);
        // A row without a guide expects the alarm to be hidden, so there is nothing to click.
        if (c.guide) {
            ASSERT_TRUE(driver.click(alarm)) << driver.lastError();
            // Cutting the six characters of "Guide/" turns "Guide/GuidePrisonQueuedGate" into the
            // tag "GuidePrisonQueuedGate".
            const std::string tag = std::string(c.guide).substr(6); // the step's tag is its class name
            engine::GameObject* offer = engine::GameObject::FindWithTag(tag);
            ASSERT_NE(offer, nullptr) << c.guide;
            engine::GameObject::Destroy(offer);
            // The step lets the destruction take effect, so the next row cannot find this row's
            // offer by its tag.
            driver.step();
            data->bInNonForceGuideStage = true; // the offer lowered it when it went
        }
        // Each row ends with the clear event; a leftover 2 would otherwise win over a later row's
        // 1.
        EventCenter::Send<EventDefine::PrisonerLineUpNotThanCount>();
    }
    // A starting queue asks the crowding guide of its kind.
    data->bInNonForceGuideStage = false;
    // Five seconds get past the four-second throttle that the crowding checks share.
    driver.runFor(5.0f);
    engine::Debug::ClearCaptured();
    EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(2);
    EXPECT_NE(engine::GameObject::FindWithTag("GuideCeilCrowed"), nullptr);
}

TEST_F(MainPanelTest, SalesmanReturnsAfterItsCountAndNeverDuringTheTutorial) {
    const std::string sale = kTop + "SaleIcon";
    EXPECT_FALSE(driver.shown(sale));
    driver.runFor(9.8f);
    EXPECT_FALSE(driver.shown(sale));
    // 9.8 s and then 10.2 s bracket the ten-second count, with room for the frame length.
    driver.runFor(0.4f);
    EXPECT_TRUE(driver.shown(sale)) << "10 s after the scene's start";
    // Two resets within a second: one countdown, from the second.
    hud->ResetSaleAdsTime(1);
    driver.runFor(0.5f);
    hud->ResetSaleAdsTime(5);
    // Now 5.3 s have passed since the first reset and 4.8 s since the second. The first count of 1
    // s would have shown the icon long ago; the second still has 0.2 s to go.
    driver.runFor(4.8f);
    EXPECT_FALSE(driver.shown(sale)) << "the first countdown is gone";
    driver.runFor(0.4f);
    EXPECT_TRUE(driver.shown(sale));
    // During the tutorial the count stands still.
    GameDataLinks::SetUserGuideComplete(0);
    hud->ResetSaleAdsTime(2);
    // A running count of 2 s would end far within this minute. Once the tutorial is marked
    // complete, 3.2 s are enough for the whole count.
    driver.runFor(60.0f);
    EXPECT_FALSE(driver.shown(sale));
    GameDataLinks::SetUserGuideComplete(1);
    driver.runFor(3.2f);
    EXPECT_TRUE(driver.shown(sale));
}

TEST_F(MainPanelTest, ResearchEntryAndItsNewLabel) {
    const std::string icon = kBom + "ResearchIcon";
    EXPECT_FALSE(driver.shown(icon)) << "hidden before the first renovation";
    ASSERT_TRUE(hud->prReseachPanel) << "preloaded at the HUD's start";
    // The open-panel check counts children of the Mid and System layers, so a preloaded panel
    // there would count as open all the time.
    EXPECT_EQ(hud->prReseachPanel->parent(), UIManager::Instance->canvas()) << "under the root: never an open panel";
    EXPECT_FALSE(data->IsUIPanelExist());
    data->data.jailItem.jailConstructLv = 1;
    // The level is written directly into the data, and the entry takes its visibility from it when
    // the HUD starts, hence the restart.
    restart();
    ASSERT_TRUE(driver.shown(icon));
    ASSERT_TRUE(driver.shown(icon + "/yjsNewTxt"));
    driver.runFor(0.25f);
    // The scale is tested as a range in mid-pulse, because the exact value depends on the frame
    // times.
    const float pulse = hud->yjsNewTxt->transform()->localScale().x;
    EXPECT_GT(pulse, 1.1f);
    EXPECT_LT(pulse, 1.5f);
    // The first press shows the panel half a second later, with its highlight.
    const std::string effect = "Canvas/PrisonResearch/effect";
    ASSERT_TRUE(driver.click(icon)) << driver.lastError();
    // The panel blocks input from the press on, while it is still transparent, so a second tap
    // during the half second does not reach the icon below.
    EXPECT_TRUE(hud->prReseachPanelGr->blocksRaycasts());
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 0.0f);
    driver.runFor(0.6f);
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 1.0f);
    EXPECT_TRUE(driver.shown(effect));
    EXPECT_FALSE(driver.shown(icon + "/yjsNewTxt"));
    // The scale must be back at 1, which shows that the pulse was ended and not just hidden with
    // the label.
    EXPECT_EQ(hud->yjsNewTxt->transform()->localScale().x, 1.0f);
    // The research building's tap: shown at once.
    ASSERT_TRUE(driver.click("Canvas/PrisonResearch/btn_close")) << driver.lastError();
    // Closing makes the panel transparent and keeps the object, so OpenprReseach can show the same
    // one again without loading.
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 0.0f);
    hud->OpenprReseach();
    // No frame runs between the call and this check, so the half-second delay belongs to the
    // icon's press and not to the opening itself.
    EXPECT_EQ(hud->prReseachPanelGr->alpha, 1.0f);
    EXPECT_TRUE(driver.shown(effect));
    restart();
    EXPECT_TRUE(driver.shown(icon));
    // The label stays away after a restart, so its use is remembered beyond the life of the HUD
    // object.
    EXPECT_FALSE(driver.shown(icon + "/yjsNewTxt")) << "used once: never again";
}

} // namespace
