// The jail centre and its line-building tab on the compact scene: tabs, closing, row states, building and its payment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "data/tasks/TaskConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/NewUIManger.h"
#include "support/EventRecorder.h"
#include "ui/FaCenter.h"
#include "ui/InterFaceClick.h"
#include "ui/JailCenterFixture.h"
#include "ui/MainPanel.h"
#include "ui/PlItemGrid.h"
#include "world/characters/SqpathManager.h"

using namespace prison;
using prison::testing::JailCenterTest;

namespace {

// Opens the jail centre over a chosen number of built lines and a chosen wallet, then plays it
// through clicks on its rows. Pressing a build button freezes the row; the build, the payment and
// the new row states come after PlItemGrid::kBuildDelay, so tests change the wallet or click again
// inside that gap and then run the clock past it. Results are read on both sides: the tab's states
// and the data on one, the shown buttons and hints on the other. Two tests plant a tagged tutorial
// object to see what the centre does on finding it.
class FaCenterTest : public JailCenterTest {
protected:
    static constexpr float kBuildWait = PlItemGrid::kBuildDelay + 0.05f;
    // Reads the tab's own table, so it needs the centre open and a line the table has.
    E_PL_STATE stateOf(int line) const {
        return JailCenter::Instance->faCenter()->statesOfLines[static_cast<size_t>(line)];
    }
    // True means that the click reached the button, not that a build began: it also holds for a
    // disabled button and for a frozen row.
    bool clickBuild(int line) { return driver.click(row(line, "btn_jz")); }
};

TEST_F(FaCenterTest, RowsShowWhyALineCannotBeBuiltAndFollowTheWallet) {
    buildLinesUpTo(0);
    setWallet(5000.0);
    ASSERT_NE(open(0), nullptr);
    struct Case {
        int line;
        E_PL_STATE state;
        bool buildShown, buildPressable, tipConstruct, tipBuild, goShown;
    } cases[] = {
        {0, E_PL_STATE::E_ALREADY_BUILD, false, false, false, false, true},
        {1, E_PL_STATE::E_MONEY_SHORT, true, false, false, false, false},
        {2, E_PL_STATE::E_LAPL_NOT_BUILD, true, false, false, true, false},
        {3, E_PL_STATE::E_NEED_CONSTRUCT, true, false, true, false, false},
        {4, E_PL_STATE::E_LAPL_NOT_BUILD, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stateOf(c.line), c.state) << c.line;
        EXPECT_EQ(driver.shown(row(c.line, "btn_jz")), c.buildShown) << c.line;
        EXPECT_EQ(driver.interactable(row(c.line, "btn_jz")), c.buildPressable) << c.line;
        EXPECT_EQ(driver.shown(row(c.line, "tipConstruct")), c.tipConstruct) << c.line;
        EXPECT_EQ(driver.shown(row(c.line, "tipBuild")), c.tipBuild) << c.line;
        EXPECT_EQ(driver.shown(row(c.line, "btn_go")), c.goShown) << c.line;
        // A shown hint sits under the line's name (two lines of it), inside the row.
        for (const char* tip : {"tipConstruct", "tipBuild"}) {
            if (!driver.shown(row(c.line, tip))) continue;
            const auto name = driver.rect(row(c.line, "txt_plname"));
            const auto hint = driver.rect(row(c.line, tip));
            const auto whole = driver.rect(row(c.line));
            ASSERT_TRUE(name && hint && whole) << c.line;
            // The shared length on each axis, negative if the rectangles are apart: spans 0 to 100
            // and 120 to 200 give 100 - 120 = -20. They overlap only if both lengths are above 0,
            // so touching edges pass.
            const float overlapX = std::min(name->max().x, hint->max().x) - std::max(name->x, hint->x);
            const float overlapY = std::min(name->max().y, hint->max().y) - std::max(name->y, hint->y);
            EXPECT_FALSE(overlapX > 0 && overlapY > 0) << c.line << " " << tip << " overlaps the name";
            EXPECT_TRUE(whole->Contains({hint->x, hint->y}) && whole->Contains(hint->max())) << c.line << " " << tip;
        }
    }
    EXPECT_EQ(driver.text(row(1, "btn_jz/txt_cost")), "10K");
    EXPECT_EQ(driver.text(row(1, "txt_plname")), ProductLineConfig::GetProductLineName(1));
    EXPECT_EQ(driver.Find(row(2))->name(), "PlItemGridSE") << "a special line uses the special row";
    EXPECT_EQ(driver.sprite(row(1, "btn_jz")), "jc_btn_build_dn_ch");

    // Only the money-short row's disabled button leads to the allowance offer.
    ASSERT_TRUE(driver.click(row(2, "btn_jz"))) << driver.lastError();
    EXPECT_EQ(engine::GameObject::FindWithTag("GuideJailAllowance"), nullptr);
    ASSERT_TRUE(clickBuild(1)) << driver.lastError();
    engine::GameObject* offer = engine::GameObject::FindWithTag("GuideJailAllowance");
    ASSERT_NE(offer, nullptr);
    engine::GameObject::Destroy(offer);
    driver.step();

    // The wallet reaching the price enables the row; a drop does not disable it again.
    setWallet(1e4);
    EXPECT_EQ(stateOf(1), E_PL_STATE::E_CAN_BE_BUILD);
    EXPECT_TRUE(driver.interactable(row(1, "btn_jz")));
    EXPECT_FALSE(JailCenter::Instance->faCenter()->plItems[1]->jzClick->enabled());
    EXPECT_EQ(driver.sprite(row(1, "btn_jz")), "jc_btn_build_ch");
    // The button may stay on, since the wallet is checked again when the build is due; see
    // ARefusedBuildCostsNothingAndShowsTheReasonNow.
    setWallet(10.0);
    EXPECT_TRUE(driver.interactable(row(1, "btn_jz")));
}

TEST_F(FaCenterTest, BuildingALinePaysAfterTheBuildAndReEvaluatesTheNextRow) {
    buildLinesUpTo(0);
    setWallet(15000.0);
    MainPanel* hud = MainPanel::Instance.get();
    ASSERT_NE(hud, nullptr);
    MainPanel::TagHongDian(hud->PLBuildIcon, true);
    ASSERT_NE(open(0), nullptr);
    EXPECT_FALSE(MainPanel::IsHondDianTaged(hud->PLBuildIcon)) << "the line list clears the HUD's build dot";
    // Recording starts after the centre has opened, so the count at the end covers the build
    // alone.
    prison::testing::EventRecorder events;
    events.Record<EventDefine::LanguageSettingChange>();
    ASSERT_TRUE(clickBuild(1)) << driver.lastError();
    PlItemGrid* r = JailCenter::Instance->faCenter()->plItems[1].get();
    EXPECT_TRUE(r->frozen);
    ASSERT_TRUE(clickBuild(1)) << driver.lastError(); // ignored while the build is pending
    EXPECT_FALSE(lines().IsProductLineAlreadyBuild(1));
    driver.runFor(kBuildWait);
    EXPECT_TRUE(lines().IsProductLineAlreadyBuild(1));
    // 15000 less the price of 10000: the second click added no payment.
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(5000)) << "paid once";
    EXPECT_FALSE(r->frozen);
    EXPECT_EQ(stateOf(1), E_PL_STATE::E_ALREADY_BUILD);
    EXPECT_TRUE(driver.shown(row(1, "btn_go")));
    EXPECT_FALSE(driver.shown(row(1, "btn_jz")));
    // Line 2 was judged while the wallet still held line 1's price.
    EXPECT_EQ(stateOf(2), E_PL_STATE::E_MONEY_SHORT);
    EXPECT_FALSE(driver.shown(row(2, "tipBuild")));
    EXPECT_EQ(events.Count(EventDefine::LanguageSettingChange), 1u);
}

TEST_F(FaCenterTest, ARefusedBuildCostsNothingAndShowsTheReasonNow) {
    buildLinesUpTo(0);
    setWallet(1e4);
    ASSERT_NE(open(0), nullptr);
    ASSERT_TRUE(clickBuild(1)) << driver.lastError();
    // One short of the 10000 price, set between the click and the due time: the build must go by
    // the wallet as it is then, not as it was at the click.
    setWallet(BigInteger(9999)); // spent elsewhere during the ring effect
    driver.runFor(kBuildWait);
    EXPECT_FALSE(lines().IsProductLineAlreadyBuild(1));
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(9999));
    EXPECT_EQ(stateOf(1), E_PL_STATE::E_MONEY_SHORT);
    // A refused build judges the row again and disables it, which a falling wallet alone does not
    // do.
    EXPECT_FALSE(driver.interactable(row(1, "btn_jz")));
    // The row thaws as well, or it could not be tried again.
    EXPECT_FALSE(JailCenter::Instance->faCenter()->plItems[1]->frozen);
}

// The first car-repair line starts the incident mode, whose tutorial clears the Mid layer with
// the centre in it while the build handler still runs.
TEST_F(FaCenterTest, FirstCarRepairLineUnlocksTheGuardAndStartsTheIncidentModeOnce) {
    // The order matters. The first case ends with the guard unlocked, which is how the second has
    // to start; the other way round, the unlock would already be there when the first build is
    // meant to cause it. The scene is not rebuilt between them, so the loop puts back the rest
    // itself.
    struct Case {
        bool unlockedBefore;
        bool centreGone;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlockedBefore);
        if (lines().IsProductLineAlreadyBuild(4)) lines().OnJailReConstruct(0);
        buildLinesUpTo(3);
        if (c.unlockedBefore) SqpathManager::Instance()->SetCanBronHero2();
        ASSERT_EQ(engine::SaveStore::Load("NewGameGruide", 0), 0);
        ASSERT_NE(TwSceneTimeSev::Current(), nullptr);
        TwSceneTimeSev::Current()->Init(); // as at a fresh scene: the first case started the mode
        ASSERT_FALSE(TwSceneTimeSev::Current()->isInitNew);
        // Taken after the lines are set up and before the click, so the difference is what this
        // build costs.
        const BigInteger before = data().GetPlayerDollars();
        prison::testing::EventRecorder events;
        events.Record<EventDefine::LanguageSettingChange>();
        ASSERT_NE(open(0), nullptr);
        ASSERT_TRUE(clickBuild(4)) << driver.lastError();
        driver.runFor(kBuildWait);
        // One more step lets objects marked for destruction go before the Mid layer is looked at.
        driver.step();
        EXPECT_TRUE(lines().IsProductLineAlreadyBuild(4));
        EXPECT_TRUE(SqpathManager::Instance()->CanBronHero2());
        EXPECT_EQ(TwSceneTimeSev::Current()->isInitNew, !c.unlockedBefore) << "the incident mode started by this build";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Hero2LockOff", 0), 1);
        EXPECT_EQ(JailCenter::Instance.get() == nullptr, c.centreGone);
        // What stays on the Mid layer is the incident tutorial's overlay over the HUD's alarm.
        const auto& left = UIManager::Instance->mid->children();
        // The second case works through the centre itself: it is still a child of the layer and
        // has another name, so all_of is false.
        EXPECT_EQ(std::all_of(left.begin(), left.end(), [](const engine::GameObject* g) { return g->name() == "GuideJailerUI1"; }),
                  c.centreGone);
        EXPECT_EQ(data().GetPlayerDollars(), before - BigInteger::FromDouble(1e15)) << "paid after the centre went";
        EXPECT_EQ(events.Count(EventDefine::LanguageSettingChange), 1u);
        clearMid();
        NewUIManger::Instance()->CloseUI(UITw::CamMove); // the incident tutorial's touch-blocking overlay
        NewUIManger::Instance()->CloseGui(true);
    }
}

TEST_F(FaCenterTest, TabsSwitchOnceAndClosingSavesAndTriesTheInterstitial) {
    JailCenter* centre = open(0);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(driver.shown("JailCenter/content/fa_tab"));
    EXPECT_FALSE(driver.shown("JailCenter/content/ja_tab"));
    auto& ads = LocalAdService::Get();
    // The tabs count 0 for fa, 1 for ja and 2 for da. Entering ja brings the banner up, and by the
    // return to fa it has been hidden once.
    ASSERT_TRUE(driver.click("JailCenter/btn_tab_ja")) << driver.lastError();
    EXPECT_EQ(centre->currentTab, 1);
    EXPECT_TRUE(driver.shown("JailCenter/content/ja_tab"));
    EXPECT_EQ(ads.Count("show banner bottom"), 1);
    ASSERT_TRUE(driver.click("JailCenter/btn_tab_da")) << driver.lastError();
    EXPECT_EQ(centre->currentTab, 2);
    EXPECT_TRUE(driver.shown("JailCenter/content/da_tab"));
    ASSERT_TRUE(driver.click("JailCenter/btn_tab_fa")) << driver.lastError();
    EXPECT_EQ(centre->currentTab, 0);
    EXPECT_EQ(ads.Count("hide banner"), 1);

    // The security-level tutorial's office step hands over and no tab is switched.
    engine::GameObject* step = engine::GameObject::Create("GuideSafetyLevel2");
    step->setTag("GuideSafetyLevel2");
    // Asks for tab 1 with the tutorial step in the scene; the tab must stay 0, since the step
    // takes the call over.
    centre->OnShowMe(1);
    EXPECT_EQ(centre->currentTab, 0);
    EXPECT_TRUE(step->isDestroyPending());
    engine::GameObject* next = engine::GameObject::FindWithTag("GuideSafetyLevel3");
    ASSERT_NE(next, nullptr);
    engine::GameObject::Destroy(next); // the step's own part is the guides' test
    driver.step();

    // The files may exist from earlier saves; with them gone, finding them at the end proves that
    // closing wrote them. remove() does not mind a missing file.
    std::filesystem::remove(dataDir() / "GameData" / "pldata.json");
    std::filesystem::remove(dataDir() / "GameData" / "gamedata.json");
    MyMetaVelm::Get().canShowInsad = true;
    ads.interstitialReady = true;
    ASSERT_TRUE(driver.click("JailCenter/btn_close")) << driver.lastError();
    EXPECT_EQ(JailCenter::Instance.get(), nullptr);
    EXPECT_EQ(ads.Count("show interstitial"), 1);
    EXPECT_FALSE(MyMetaVelm::Get().canShowInsad);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "GameData" / "pldata.json"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "GameData" / "gamedata.json"));
}

// The names the tutorial steps and the task shortcuts look up, before the tab has started.
TEST_F(FaCenterTest, ShortcutsFindTheRowsAndButtonsByName) {
    engine::GameObject* go = UIManager::Instance->ShowProductLineMgrPanel();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "JailCenter");
    JailCenter* centre = go->GetComponent<JailCenter>();
    EXPECT_EQ(centre->ja_tab->tag(), "JaTab");
    EXPECT_EQ(centre->fa_tab.get(), driver.Find("JailCenter/content/fa_tab"));
    EXPECT_EQ(centre->da_tab.get(), driver.Find("JailCenter/content/da_tab"));
    // Called by hand because no step has run since the opening; the tab's own start must not make
    // the rows again later, which the count of 11 checks.
    centre->faCenter()->Init();
    engine::Transform* build = TaskConfig::GetBtn(1, go, JailTask(0, 1, 2, 1, 10));
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->gameObject()->name(), "btn_jz");
    EXPECT_EQ(build->parent()->gameObject()->GetComponent<PlItemGrid>()->lineNo, 1);
    driver.step();
    EXPECT_EQ(driver.Find("JailCenter/content/fa_tab/Content_cell")->children().size(), 11u) << "made once";
    engine::Transform* upgrade = TaskConfig::GetBtn(5, go, JailTask(0, 5, 0, 1, 10));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->gameObject(), driver.Find("JailCenter/content/ja_tab/btn_sjanquan"));
}

TEST_F(FaCenterTest, SecondLineHintEndsByItselfAfterTenSeconds) {
    buildLinesUpTo(0);
    engine::GameObject* step = engine::GameObject::Create("GuidePLine2Build2");
    step->setTag("GuidePLine2Build2");
    // A Ref turns false once its object is destroyed; the raw pointer could not be asked after
    // open().
    const engine::Ref<engine::GameObject> stepRef(step);
    ASSERT_NE(open(0), nullptr);
    EXPECT_FALSE(stepRef) << "the step that pointed at the build icon is gone";
    EXPECT_TRUE(JailCenter::Instance->faCenter()->isInBuildLine2Guide);
    EXPECT_TRUE(driver.shown(row(1, "hand")));
    // 9.5 s and then 10.1 s after opening, one check on each side of the ten seconds.
    driver.runFor(9.5f);
    EXPECT_TRUE(driver.shown(row(1, "hand")));
    driver.runFor(0.6f);
    EXPECT_FALSE(driver.shown(row(1, "hand")));
    EXPECT_FALSE(JailCenter::Instance->faCenter()->isInBuildLine2Guide);
}

// Going to a line is delayed like building: the centre survives the click itself and is gone once
// kGoDelay has passed, which is what the test takes as the sign of leaving.
TEST_F(FaCenterTest, ABuiltRowLeadsToItsLinePanel) {
    buildLinesUpTo(0);
    ASSERT_NE(open(0), nullptr);
    ASSERT_TRUE(driver.click(row(0, "btn_go"))) << driver.lastError();
    EXPECT_NE(JailCenter::Instance.get(), nullptr) << "after the ring effect";
    driver.runFor(PlItemGrid::kGoDelay + 0.05f);
    EXPECT_EQ(JailCenter::Instance.get(), nullptr);
}

} // namespace
