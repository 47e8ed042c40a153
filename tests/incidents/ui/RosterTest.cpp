// The guard roster: a new roster, recruiting in order, upgrading to the cap, the offer on too few diamonds, the
// achievements and their line bonus, and a damaged file or achievement list.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "data/state/LevelUP.h"
#include "data/tables/SpecialPolice.h"
#include "framework/text/Localization.h"
#include "ui/UIManager.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/ui/AchievementPanel.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "world/characters/SpecPG.h"

namespace prison::testing {
namespace {

// Drives the guard roster as a player would, by selecting an item and pressing buy or upgrade, and
// compares what follows in the panel's model, its widgets, the dispatch cards of AtkPanel, the
// spawned guards and the saved files. The helpers look the panel up again at each call, so a test
// can reload the roster halfway and go on with the new one. A purchase needs its steps in order:
// unlock the guard, fill the wallet, select the guard, buy. Saved files have to be written before
// the reload that is meant to read them.
class RosterTest : public IncidentSceneTest {
protected:
    // Null when the panel is absent or of another type. The other helpers dereference the result
    // at once, so the first test asserts it before using them.
    JailerOrAchievementPanel* roster() {
        return dynamic_cast<JailerOrAchievementPanel*>(NewUIManger::Instance()->GetUIBase(UITw::JailerOrAchievementPanel));
    }
    AtkPanel* atk() { return dynamic_cast<AtkPanel*>(NewUIManger::Instance()->GetUIBase(UITw::AtkPanel)); }
    std::string text(const char* widget) {
        auto* t = roster()->GetSubCom<engine::Text>(widget);
        return t ? t->text() : "<none>";
    }
    bool shown(const char* widget) { return roster()->GetObjByName(widget)->activeSelf(); }
    // Read from the guard table, so the expectations follow a changed price.
    static int price(int id) { return SpecialPoliceController::Instance()[id]->Buy(); }
    void diamonds(int n) { GameDataMgr::Instance->SetPlayerDiamonds(n); }
    // Overwrites the wallet with exactly the price: a purchase that goes through leaves 0,
    // whatever the test had set before. OnBuyBtnClick takes no id, which is why the guard must be
    // selected first.
    void recruit(int id) {
        unlockGuards({id});
        diamonds(price(id));
        roster()->OnItemBtnClick(id);
        roster()->OnBuyBtnClick();
    }
    // A fresh roster panel that loads the files as they stand now.
    void reload() {
        NewUIManger::Instance()->CloseUI(UITw::JailerOrAchievementPanel, true);
        driver.step();
        NewUIManger::Instance()->AdcPanel(UITw::JailerOrAchievementPanel);
    }
};

// The refused purchase comes first, while the list is still empty, so that a wrong charge or a
// wrongly added guard would show. The accepted one is then followed through wallet, model, spawned
// guard, dispatch card and file.
TEST_F(RosterTest, NewRosterRecruitsInOrderForExactlyThePrice) {
    ASSERT_NE(roster(), nullptr) << "prepared when the scene starts";
    ASSERT_NE(atk(), nullptr);
    EXPECT_TRUE(roster()->specialPGPanelModel.buyList.empty());
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "GameData" / "specialPGData.json")) << "defaults written at once";
    NewUIManger::Instance()->ShowUI(UITw::JailerOrAchievementPanel);
    EXPECT_EQ(text("title_tt"), "Special Guards");
    EXPECT_EQ(text("UpgradeBtn_tt"), "Upgrade");

    // Both guards are unlocked, so a lock is not what stops guard 2; the tip names the missing
    // guard 1.
    unlockGuards({1, 2});
    diamonds(1000);
    roster()->OnItemBtnClick(2);
    roster()->OnBuyBtnClick();
    EXPECT_EQ(driver.text("GreenTip"), "Recruit the previous guard first");
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDiamonds(), 1000);
    EXPECT_TRUE(roster()->specialPGPanelModel.buyList.empty());

    recruit(1);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDiamonds(), 0);
    EXPECT_EQ(roster()->specialPGPanelModel.buyList, std::vector<int>{1});
    EXPECT_NE(sq->GetHero(1), nullptr) << "spawned";
    ASSERT_EQ(atk()->GetAtkYuJinInfoPanels().size(), 1u) << "its dispatch card";
    EXPECT_EQ(atk()->GetAtkYuJinInfoPanels()[0]->id, 1);
    EXPECT_TRUE(shown("UpgradeInfo_Ct"));
    EXPECT_FALSE(shown("BuyInfo_Ct"));
    // The title counts up in five steps over half a second.
    const int total = sq->GetAllHeroFight();
    EXPECT_GT(total, 0);
    // The set keeps distinct texts only: frames in which the number stands still add nothing, and
    // the count of 6 does not depend on how many frames each step lasts.
    std::set<std::string> seen = {text("titleFigherVar_tt")};
    for (int i = 0; i < 20; ++i) {
        driver.step();
        seen.insert(text("titleFigherVar_tt"));
    }
    EXPECT_EQ(text("titleFigherVar_tt"), std::to_string(total));
    EXPECT_EQ(seen.size(), 6u) << "the start and five steps, the last one the total";
    EXPECT_EQ(SpecialPGPanelModel::Load()->buyList, std::vector<int>{1}) << "written after the tutorial";
}

// During the incident tutorial guard 1 is recruited for nothing: a player without diamonds is not stuck, and a
// tutorial started again (the recruit is not written) does not charge it a second time.
TEST_F(RosterTest, TheIncidentTutorialsRecruitIsFreeAlsoWhenTheTutorialStartsAgain) {
    // 0 means the tutorial is still running, 1 (saved at the end of this test) that it is over.
    // The roster shows "Free" or the real price accordingly.
    engine::SaveStore::Save("NewGameGruide", 0);
    unlockGuards({1});
    // An empty wallet shows that the recruit goes through without diamonds. With price(1) + 5 the
    // player could pay, and a charge would be seen as a wallet of 5.
    for (int diamondsBefore : {0, price(1) + 5}) {
        SCOPED_TRACE(diamondsBefore);
        reload(); // a new scene's roster: guard 1 is not among the bought ones
        NewUIManger::Instance()->ShowUI(UITw::JailerOrAchievementPanel);
        ASSERT_TRUE(roster()->specialPGPanelModel.buyList.empty());
        EXPECT_EQ(text("price_tt"), "Free");
        diamonds(diamondsBefore);
        roster()->OnItemBtnClick(1);
        roster()->OnBuyBtnClick();
        EXPECT_EQ(roster()->specialPGPanelModel.buyList, std::vector<int>{1});
        EXPECT_EQ(GameDataMgr::Instance->GetPlayerDiamonds(), diamondsBefore);
        EXPECT_NE(sq->GetHero(1), nullptr);
        // Load reads the file while the line above read the panel's model: during the tutorial the
        // two differ on purpose.
        EXPECT_TRUE(SpecialPGPanelModel::Load()->buyList.empty()) << "the tutorial's recruit is not written";
        sq->DeleInSpecLst(sq->GetHero(1)->gameObject()); // the next scene starts without it
    }
    engine::SaveStore::Save("NewGameGruide", 1);
    reload();
    NewUIManger::Instance()->ShowUI(UITw::JailerOrAchievementPanel);
    EXPECT_EQ(text("price_tt"), std::to_string(price(1))) << "after the tutorial guard 1 has its price";
}

// Starts two levels below the cap, first fails by one diamond, then upgrades 38 to 39 to 40 and
// checks that the panel, the file, the dispatch card and the spawned guard all follow.
TEST_F(RosterTest, UpgradeToTheCapAndTheOfferWhenShortOfDiamonds) {
    recruit(1);
    // A reference into the live panel's model, so it sees each upgrade. It holds only as long as
    // this panel does, hence no reload in this test.
    JailerOrAchievementPGModel& r = roster()->specialPGPanelModel.pgModelList[0];
    r.level = 38;
    // The level was written behind the panel's back. This call makes the panel take it up, after
    // which levelUP is the row that the next upgrade pays for.
    roster()->InitPoliceInfo(1);
    const LevelUP* step = roster()->levelUP;
    ASSERT_NE(step, nullptr);
    // One diamond short is the closest failing case: level and wallet must both stay as they are.
    diamonds(step->Price() - 1);
    roster()->OnUpgradeBtnClick();
    driver.runFor(0.2f);
    bool offer = false;
    // The offer is recognised by the end of its object's name among the children of the mid layer.
    for (engine::GameObject* c : UIManager::Instance->mid->children()) offer = offer || c->name().ends_with("GuideLookAd");
    EXPECT_TRUE(offer) << "the watch-for-diamonds offer";
    EXPECT_EQ(r.level, 38);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDiamonds(), step->Price() - 1);

    for (int level : {39, 40}) {
        // Taken again in each round and before the click, because the upgrade moves levelUP on,
        // and to null once level 40 is reached.
        const LevelUP* row = roster()->levelUP;
        ASSERT_NE(row, nullptr) << level;
        const int before = r.endurance;
        diamonds(row->Price());
        roster()->OnUpgradeBtnClick();
        EXPECT_EQ(r.level, level);
        EXPECT_EQ(r.endurance, before + row->Endurance());
        EXPECT_EQ(GameDataMgr::Instance->GetPlayerDiamonds(), 0);
    }
    EXPECT_TRUE(shown("levelText_tt")) << "the maximum state";
    EXPECT_FALSE(shown("BuyBtn_btn"));
    EXPECT_FALSE(shown("UpgradeInfo_Ct"));
    EXPECT_EQ(roster()->levelUP, nullptr) << "no upgrade offered at 40";
    EXPECT_EQ(SpecialPGPanelModel::Load()->pgModelList[0].level, 40);
    EXPECT_EQ(atk()->GetAtkYuJinInfoPanels()[0]->level, 40);
    // The spawned guard's strength is the sum of the three values in the model, so an upgrade has
    // to reach the guard already in the scene.
    EXPECT_EQ(sq->GetHero(1)->GetFightVar(), r.endurance + r.chase + r.fight);
}

// Peeping is the achievement with id 2. Three wins take it from level 0 to 3, and the income bonus
// must appear on its own line only.
TEST_F(RosterTest, WinsRaiseTheirAchievementAndItsLinesIncome) {
    JailerOrAchievementPanel* p = roster();
    EXPECT_TRUE(engine::SaveStore::KeyExists("saveAch")) << "written when the panel started";
    for (int i = 0; i < 3; ++i) p->ListeningAch(AchType::Peeping);
    const AchievementMode& a = p->completeList.at(2);
    EXPECT_EQ(a.Lv, 3);
    EXPECT_EQ(a.num, 3);
    EXPECT_FLOAT_EQ(a.falseEarnings, 3.0f);
    // Added up term by term like three raises of 0.01, then turned into percent: 3, up to float
    // rounding.
    EXPECT_FLOAT_EQ(p->GetChanXianJiaCheng(3), (0.01f + 0.01f + 0.01f) * 100.0f) << "line 2 is slot 3";
    EXPECT_EQ(p->GetChanXianJiaCheng(1), 0.0f) << "line 0 never";
    EXPECT_EQ(p->GetChanXianJiaCheng(2), 0.0f);
    AchievementPanel* row = p->completeListObj.at(2).get();
    ASSERT_NE(row, nullptr);
    auto* earnings = row->gameObject()->transform()->Find("earnings_tt")->gameObject()->GetComponent<engine::Text>();
    EXPECT_NE(earnings->text().find("+3%"), std::string::npos) << earnings->text();
    EXPECT_FALSE(row->gameObject()->transform()->Find("noJieSuo_img")->gameObject()->activeSelf());
    // Achievement 1 had no win and keeps the noJieSuo_img that row 2 has lost.
    EXPECT_TRUE(p->completeListObj.at(1)->gameObject()->transform()->Find("noJieSuo_img")->gameObject()->activeSelf());
    // The whole list of eight is saved, not just the changed record. It is ordered by id, so id 2
    // sits at index 1.
    const auto saved = engine::SaveStore::LoadList<AchievementMode>("saveAch");
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[1].Lv, 3);
}

// A bought id outside 1..6 or bought twice, and an achievement list short of a record, used to be trusted.
TEST_F(RosterTest, DamagedRosterAndAchievementsAreRepairedOnLoad) {
    SpecialPGPanelModel m = SpecialPGPanelModel::Defaults();
    // 9 and 0 lie outside the range and the second 1 is a duplicate, which leaves {1, 2} in the
    // original order.
    m.buyList = {1, 9, 1, 2, 0};
    ASSERT_TRUE(SpecialPGPanelModel::Save(m));
    std::vector<AchievementMode> ach;
    // Record 5 is left out and the others stand at level 2, so index 4 of the saved list holds id
    // 6. A loader that went by position would give achievement 5 the wrong record.
    for (int id = 1; id <= 8; ++id)
        if (id != 5) ach.push_back(AchievementMode{id, 2, 2, 2.0f, 0.02f});
    engine::SaveStore::SaveList("saveAch", ach);
    reload();
    EXPECT_EQ(roster()->specialPGPanelModel.buyList, (std::vector<int>{1, 2}));
    EXPECT_EQ(atk()->GetAtkYuJinInfoPanels().size(), 2u) << "one card a guard";
    EXPECT_TRUE(logged("bought guard 9 dropped"));
    ASSERT_TRUE(roster()->completeList.contains(5));
    // The record that was filled in starts at level 0 and counts wins like the others, while its
    // neighbour 4 keeps the saved level 2.
    EXPECT_EQ(roster()->completeList.at(5).Lv, 0);
    roster()->ListeningAch(AchType::Safecracker);
    EXPECT_EQ(roster()->completeList.at(5).Lv, 1);
    EXPECT_EQ(roster()->completeList.at(4).Lv, 2);
}

} // namespace
} // namespace prison::testing
