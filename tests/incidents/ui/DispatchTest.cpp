// The dispatch panel: selection with its ticks and powers, the dispatch, the guards' cooldowns and their video, and
// the two mends (a close without dispatch, a guard bought but not in the prison).
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/SpecialPolice.h"
#include "framework/services/TimeNetSev.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/fight/FightManger.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/AtkPanelNeedPowerType.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "world/characters/SpecPG.h"

namespace prison::testing {
namespace {

// Plays the dispatch from recruiting to cooldown: guards are bought through the roster, the
// dispatch panel is opened for an incident placed on a point, cards are tapped and the selection
// is sent. Sending pauses the incident's countdown, counts the guards on their way in the EvtContr
// and starts a cooldown on each card that went. The timer service holds the cooldowns and incident
// countdowns, and SaveStore keeps the cooldowns between sessions. Guards have to be recruited
// before their cards can be looked up, and the panel has to be opened for an incident before
// anything is sent.
class DispatchTest : public IncidentSceneTest {
protected:
    // Gives null when the panel is not live or is of another type; the tests use the result
    // unchecked, so the panel has to exist by then. The same holds for atk().
    JailerOrAchievementPanel* roster() {
        return dynamic_cast<JailerOrAchievementPanel*>(NewUIManger::Instance()->GetUIBase(UITw::JailerOrAchievementPanel));
    }
    AtkPanel* atk() { return dynamic_cast<AtkPanel*>(NewUIManger::Instance()->GetUIBase(UITw::AtkPanel)); }
    // Guards 1..n recruited through the roster (spawned, each with its card).
    void recruitUpTo(int n) {
        for (int id = 1; id <= n; ++id) {
            unlockGuards({id});
            // The balance is set to exactly the price, so the purchase succeeds whatever earlier
            // ones cost.
            GameDataMgr::Instance->SetPlayerDiamonds(SpecialPoliceController::Instance()[id]->Buy());
            roster()->OnItemBtnClick(id);
            roster()->OnBuyBtnClick();
        }
        driver.step();
    }
    // Searches by guard id, so tests do not depend on the order of the cards; a guard without a
    // card gives null.
    AtkYuJinInfoPanel* card(int id) {
        for (AtkYuJinInfoPanel* c : atk()->GetAtkYuJinInfoPanels())
            if (c->id == id) return c;
        return nullptr;
    }
    EvtContr* open(int pointId, TwEvtType type) {
        EvtContr* ec = place(pointId, type);
        // A new timer is not running in the frame it was added, so one frame passes before the
        // panel opens.
        driver.step();
        ec->OpenHeroPanel();
        return ec;
    }
    // One flag per specialty slot in slot order: {true, false} means that only the first specialty
    // is covered.
    std::vector<bool> ticks() {
        std::vector<bool> out;
        for (const auto& s : atk()->curEventNeedImages) out.push_back(s->GetGouOK());
        return out;
    }
    std::string num1() { return atk()->GetSubCom<engine::Text>("num1_tt")->text(); }
};

TEST_F(DispatchTest, WithoutAGuardOnlyTheTip) {
    EvtContr* ec = open(10, TwEvtType::EVT1);
    EXPECT_TRUE(atk()->GetAtkYuJinInfoPanels().empty());
    // With nothing selected the press must stop at the tip, leaving the incident unsent and its
    // countdown running.
    atk()->PaiQianButtonOnClick();
    EXPECT_EQ(driver.text("GreenTip"), "Select the guards to send");
    EXPECT_FALSE(ec->isPaiQian);
    EXPECT_FALSE(ec->curTimer->isPaused);
}

TEST_F(DispatchTest, SelectionTicksTheSpecialtiesAndScalesThePower) {
    recruitUpTo(6);
    open(10, TwEvtType::EVT1); // asks for specialties 1 and 2
    AtkYuJinInfoPanel* six = card(6);
    ASSERT_NE(six, nullptr);
    atk()->OnCardClick(six);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true})) << "guard 6 covers every specialty";
    EXPECT_FLOAT_EQ(six->shownPower, six->FighterNum * 1.1f);
    // The total is cut to a whole number: a power of 105 times 1.1 would show as 115.
    EXPECT_EQ(num1(), std::to_string(static_cast<int>(six->FighterNum * 1.1f)));
    atk()->OnCardClick(six);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(num1(), "0");

    // Guards 1 and 6 both cover specialty 1: taking one back keeps its tick.
    atk()->OnCardClick(card(1));
    atk()->OnCardClick(six);
    // The second tap takes guard 6 back. The tick of specialty 1 has to depend on who is still
    // selected, since guard 1 covers it too, while specialty 2 loses its only cover and the factor
    // with it.
    atk()->OnCardClick(six);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(card(1)->shownPower, card(1)->FighterNum) << "specialty 2 uncovered: no factor";
    EXPECT_EQ(atk()->GetheroLst(), std::vector<int>{1});
    NewUIManger::Instance()->CloseUI(UITw::AtkPanel);

    open(20, TwEvtType::EVT2); // one specialty: the second slot hidden and satisfied
    ASSERT_EQ(atk()->curEventNeedImages.size(), 2u);
    EXPECT_TRUE(atk()->curEventNeedImages[0]->images->activeSelf());
    EXPECT_FALSE(atk()->curEventNeedImages[1]->images->activeSelf());
    EXPECT_TRUE(atk()->curEventNeedImages[1]->GetOk());
    // Guard 3 covers the only specialty asked for. The hidden slot counts as satisfied, otherwise
    // the 1.1 factor could not be reached for an incident with one specialty.
    atk()->OnCardClick(card(3));
    EXPECT_TRUE(atk()->AllSlotsOk());
    EXPECT_FLOAT_EQ(card(3)->shownPower, card(3)->FighterNum * 1.1f);
}

TEST_F(DispatchTest, TwoPressesInOneOpeningSendOnce) {
    recruitUpTo(2);
    EvtContr* ec = open(30, TwEvtType::EVT3);
    atk()->OnCardClick(card(1));
    atk()->OnCardClick(card(2));
    atk()->PaiQianButtonOnClick();
    // The repeated press must change nothing: sent again, the two guards would be counted as four
    // arrivals and the incident would wait for two that never come.
    atk()->PaiQianButtonOnClick();
    EXPECT_EQ(ec->totalSpecPG, 2);
    EXPECT_TRUE(ec->isPaiQian);
    EXPECT_TRUE(ec->curTimer->isPaused);
    EXPECT_EQ(FightManger::Instance()->changeStateLst.size(), 2u);
    EXPECT_EQ(sev->heroColdTimerLst.size(), 2u);
    EXPECT_EQ(atk()->GetPaiqianNums(), (std::vector<int>{1, 2})) << "kept for the result panel";
    EXPECT_EQ(atk()->gameObject()->parent(), NewUIManger::Instance()->recover.get()) << "parked";
    EXPECT_FALSE(card(1)->Available());
    EXPECT_FALSE(card(1)->Selected());
}

TEST_F(DispatchTest, CooldownsRunWhileParkedAndLengthen) {
    recruitUpTo(1);
    open(40, TwEvtType::EVT4);
    AtkYuJinInfoPanel* c = card(1);
    atk()->OnCardClick(c);
    atk()->PaiQianButtonOnClick();
    ASSERT_FALSE(c->Available());
    open(41, TwEvtType::EVT4);
    driver.step();
    auto cdText = [&] { return c->timeText->text(); };
    // The frames run since the dispatch may already have taken the ten minutes just below 600 s,
    // so both texts are right.
    EXPECT_TRUE(cdText() == "10:00" || cdText() == "09:59") << cdText();
    atk()->OnCardClick(c);
    EXPECT_TRUE(atk()->GetheroLst().empty()) << "a cooling card ignores taps";
    NewUIManger::Instance()->CloseUI(UITw::AtkPanel);
    driver.runFor(100.0f);
    // 600 s less the 100 s run gives about 500 s, though the panel was closed during that time.
    const double left = c->curTimer->leftTime;
    EXPECT_NEAR(left, 500000.0, 200.0) << "ran while parked";
    atk()->ShiGu(120);
    driver.step();
    EXPECT_NEAR(c->curTimer->leftTime, left + 120000.0, 50.0) << "two minutes longer";
    // About 620 s remain after the extension, so 619.2 s later less than one second is left. The
    // text cuts fractions and reads 00:00 while the card is still cooling; one more second frees
    // it.
    driver.runFor(619.2f);
    open(42, TwEvtType::EVT4);
    driver.step();
    EXPECT_EQ(cdText(), "00:00");
    driver.runFor(1.0f);
    EXPECT_TRUE(c->Available());
    EXPECT_TRUE(sev->heroColdTimerLst.empty());
}

TEST_F(DispatchTest, CooldownsComeBackFromTheSaveUnlessExpired) {
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    // A saved cooldown is a guard id with its end on the game clock in seconds: guard 1 has 300 s
    // to go, guard 2 ended 5 s ago.
    engine::SaveStore::SaveList("PlCD", std::vector<PlCD>{{1, now + 300}, {2, now - 5}});
    const SpecialPGPanelModel m = SpecialPGPanelModel::Defaults();
    // The cards are made directly, without a purchase, because the saved cooldown is taken up when
    // a card is created.
    atk()->CreateAtkYuJinInfoPanel(m.pgModelList[0]);
    atk()->CreateAtkYuJinInfoPanel(m.pgModelList[1]);
    driver.step();
    EXPECT_FALSE(card(1)->Available());
    EXPECT_NEAR(card(1)->curTimer->leftTime, 300000.0, 100.0);
    EXPECT_TRUE(card(2)->Available());
    EXPECT_EQ(card(2)->curTimer, nullptr);
    atk()->SaveDataCD();
    const auto saved = engine::SaveStore::LoadList<PlCD>("PlCD");
    ASSERT_EQ(saved.size(), 2u);
    // A frame has passed, so slightly less than 300000 ms is left, and cutting that to whole
    // seconds gives 299.
    EXPECT_EQ(saved[0].timeCD, now + 299);
    EXPECT_EQ(saved[1].timeCD, now) << "no cooldown: the save time";
}

TEST_F(DispatchTest, TheVideoClearsACooldownOnlyWhenWatched) {
    recruitUpTo(1);
    open(50, TwEvtType::EVT5);
    AtkYuJinInfoPanel* c = card(1);
    atk()->OnCardClick(c);
    atk()->PaiQianButtonOnClick();
    c->ClearCD();
    EXPECT_FALSE(c->Available()) << "no video ready: a tip";
    LocalAdService& service = LocalAdService::Get();
    service.rewardedReady = true;
    const double deadline = sev->evtReTimerLst[0]->totalTime;
    c->ClearCD();
    // The allowance is added when the video is asked for, before its outcome is known; the
    // cooldown has to wait for the outcome.
    EXPECT_DOUBLE_EQ(sev->evtReTimerLst[0]->totalTime, deadline + 35000) << "the incidents' allowance first";
    service.ReportRewardedPlayFailed({3, "network"});
    EXPECT_FALSE(c->Available()) << "a video that failed to play rewards nothing";
    service.rewardedReady = true;
    c->ClearCD();
    // This report ends the watched video, and here the reward arrives: the card drops its timer
    // and the service its list entry.
    service.ReportRewardedClosed();
    EXPECT_TRUE(c->Available());
    EXPECT_EQ(c->curTimer, nullptr);
    EXPECT_TRUE(sev->heroColdTimerLst.empty());
}

// Closing the panel without dispatching used to leave the point marked open: its later expiry closed the
// confrontation panel of whichever incident was being fought.
TEST_F(DispatchTest, CloseWithoutDispatchClearsThePointsOpenMark) {
    EvtContr* ec = open(60, TwEvtType::EVT6);
    EXPECT_TRUE(ec->isOpenUI);
    atk()->OnCloseClick();
    EXPECT_FALSE(ec->isOpenUI);
    probePanels({"TwFightingPanel"});
    NewUIManger::Instance()->ShowUI(UITw::TwFightingPanel); // another incident's fight
    // Stopping the incident stands for its expiry. With the mark cleared it must leave the
    // fighting panel of the other incident alone.
    ec->Stop();
    EXPECT_NE(NewUIManger::Instance()->Live(UITw::TwFightingPanel), nullptr);
}

// A guard bought but not in the prison used to be counted: its arrival never came and the incident stayed paused.
TEST_F(DispatchTest, OnlyGuardsInThePrisonAreSentAndCounted) {
    recruitUpTo(2);
    // Guard 2 leaves the prison but keeps the card, so the panel still lets it be selected.
    engine::GameObject::Destroy(sq->GetHero(2)->gameObject());
    driver.step();
    EvtContr* ec = open(70, TwEvtType::EVT7);
    atk()->OnCardClick(card(2));
    atk()->PaiQianButtonOnClick();
    EXPECT_FALSE(ec->isPaiQian) << "none present counts as no selection";
    EXPECT_EQ(driver.text("GreenTip"), "Select the guards to send");
    atk()->OnCardClick(card(1));
    atk()->PaiQianButtonOnClick();
    EXPECT_EQ(ec->totalSpecPG, 1);
    EXPECT_TRUE(card(2)->Available()) << "not sent, no cooldown";
    // The countdown resumes when as many guards have arrived as were counted, so guard 1 alone
    // must be enough.
    ASSERT_TRUE(WaitFor([&] { return !ec->curTimer->isPaused; }, 60, "the arrival resumes the countdown"));
}

} // namespace
} // namespace prison::testing
