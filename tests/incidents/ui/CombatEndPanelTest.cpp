// The result panel: a win's reward with OK and with the video, a lost cash or line penalty undone by the video,
// an accident's guard rows and their longer cooldowns, and the no-advert tip.
#include <gtest/gtest.h>

#include "guides/IncidentTutorialSteps.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/CombatEndDatePanel.h"
#include "incidents/ui/ResultPanelsSupport.h"

namespace prison::testing {
namespace {

// Ends fights with a win, a loss or an accident and checks the result panel that opens against the
// state behind it. endFight hands back the open panel, its widgets are read by path, and then a
// button is pressed, either plainly or with a video watched to its end. Rewards and cash go to the
// player's data, line penalties to numbered slots in DebuffMgr, and the guards' cooldowns stay on
// the cards of the dispatch panel. The tests therefore compare the wallet, the slot or the card
// before and after the press.
TEST_F(ResultPanelsTest, AWinPaysTenWithOkOrTwentyWithTheVideo) {
    struct Case {
        const char* button;
        int diamonds;
    } cases[] = {{"Content/haode_btn", 10}, {"Content/chenggongbtn", 20}};
    // The two fights take points 30 and 31, so the second does not depend on the first one's point
    // being free again.
    int point = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The balance is reset in each round, so what it holds afterwards is exactly what the
        // button paid.
        data().SetPlayerDiamonds(0);
        CombatEndPanel* p = endFight(point++, TwEvtType::EVT3, TwFightEnd::Win);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(driver.text(at("eventName_Text")), "Success");
        EXPECT_EQ(driver.text(at("eventType_Text")), "Smoking");
        EXPECT_EQ(driver.sprite(at("evevtBg_Image")), "EventBgType/组 44");
        EXPECT_EQ(driver.sprite(at("eventResul_Image")), "EventsIcon/chenggong_bg");
        EXPECT_EQ(driver.sprite(at("eventIcon_Image")), "TaskImage/3");
        // The panel shows 10 in both rounds; the video's doubling is seen in the balance alone.
        EXPECT_EQ(driver.text(at("xinxiShow/rewardZuanShi_Text")), "10");
        // at() throws when achievement 3 is missing, so an empty roster cannot pass unnoticed. The
        // percentage below is cut to a whole number, so 3.7 would read as 3.
        const AchievementMode& ach =
            panel<JailerOrAchievementPanel>(UITw::JailerOrAchievementPanel)->completeList.at(3);
        EXPECT_EQ(driver.text(at("xinxiShow/earningsDes_Text")),
                  "Bathhouse line income +" + std::to_string(static_cast<int>(ach.falseEarnings)) + "%");
        EXPECT_EQ(driver.text(at("xinxiShow/lv_Text")), std::to_string(ach.Lv));
        EXPECT_TRUE(driver.shown(at("Content/chenggongbtn")));
        // Content/Button_btn takes back a penalty, so a win hides it and offers
        // Content/chenggongbtn instead.
        EXPECT_FALSE(driver.shown(at("Content/Button_btn")));
        EXPECT_FALSE(driver.shown(at("val_img")));
        EXPECT_FALSE(driver.shown(at("goldDes")));
        const std::string button = at(c.button);
        if (c.diamonds == 10)
            ASSERT_TRUE(driver.click(button)) << driver.lastError();
        else
            ASSERT_TRUE(watch(button)) << driver.lastError();
        EXPECT_EQ(data().GetPlayerDiamonds(), c.diamonds) << "the OK's ten are not paid besides the video's";
        EXPECT_TRUE(parked(UITw::CombatEndPanel));
    }
}

TEST_F(ResultPanelsTest, ALostCashPenaltyIsShownAndTheVideoGivesItBack) {
    // A known wallet makes the penalty countable: 1000 before the fight, 900 after it, and 1000
    // again once the video has been watched.
    data().SetMoney(BigInteger(1000));
    ASSERT_NE(endFight(10, TwEvtType::EVT1, TwFightEnd::Lose), nullptr);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(900));
    EXPECT_EQ(driver.text(at("goldDes")), "-100");
    EXPECT_TRUE(driver.shown(at("goldDes")));
    // A cash penalty is written in goldDes and a line penalty in val_img; the one that does not
    // apply stays hidden.
    EXPECT_FALSE(driver.shown(at("val_img")));
    EXPECT_FALSE(driver.shown(at("xinxiShow")));
    EXPECT_EQ(driver.text(at("eventName_Text")), "Failed");
    EXPECT_EQ(driver.sprite(at("eventResul_Image")), "EventsIcon/shibai_bg");
    EXPECT_EQ(driver.sprite(at("eventIcon_Image")), "LineIcon/1");
    EXPECT_EQ(driver.text(at("Content/Button_btn/Text")), "Win it back");
    EXPECT_FALSE(driver.shown(at("Content/chenggongbtn")));
    ASSERT_TRUE(watch(at("Content/Button_btn"))) << driver.lastError();
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(1000));
    // The amount kept in DebuffMgr must be zero again once the cash is back in the wallet.
    EXPECT_EQ(DebuffMgr::Inse()->playerDollars, BigInteger(0));
    EXPECT_TRUE(parked(UITw::CombatEndPanel));
}

TEST_F(ResultPanelsTest, ALostLinePenaltyIsShownAndTheVideoClearsTheWholeSlot) {
    DebuffMgr* debuffs = DebuffMgr::Inse();
    ASSERT_NE(endFight(20, TwEvtType::EVT2, TwFightEnd::Lose), nullptr);
    // OK closes the first result and leaves its penalty standing, so the second loss adds to slot
    // 5: -10 and -10 make -20. The panel still names only its own -10%.
    ASSERT_TRUE(driver.click(at("Content/haode_btn"))) << driver.lastError();
    ASSERT_NE(endFight(21, TwEvtType::EVT2, TwFightEnd::Lose), nullptr);
    EXPECT_EQ(debuffs->GetDebuffValByID(5), -20.0f) << "two losses stack";
    EXPECT_EQ(driver.text(at("val_img/val_tt")), "-10%");
    EXPECT_EQ(driver.sprite(at("eventIcon_Image")), "LineIcon/5");
    EXPECT_EQ(driver.text(at("Content/Button_btn/Text")), "Clear it");
    EXPECT_EQ(driver.text(at("loseDes_tt")), "Penalty: line income down");
    EXPECT_FALSE(driver.shown(at("goldDes")));
    // The wallet is read just before the video, so any cash paid along with the cleared slot would
    // show.
    const BigInteger wallet = data().GetPlayerDollars();
    ASSERT_TRUE(watch(at("Content/Button_btn"))) << driver.lastError();
    EXPECT_FALSE(debuffs->GetBoolIsDeBuff(5));
    EXPECT_EQ(debuffs->GetDebuffValByID(5), 0.0f);
    // The slot's timer has to go together with its value and its flag.
    EXPECT_EQ(debuffs->linTimer[5], nullptr);
    EXPECT_EQ(data().GetPlayerDollars(), wallet) << "no cash moved";
    EXPECT_TRUE(parked(UITw::CombatEndPanel));
}

TEST_F(ResultPanelsTest, AnAccidentUndoneLengthensTheDispatchedGuardsCooldowns) {
    dispatchGuards(2, 40, TwEvtType::EVT4);
    AtkPanel* atk = panel<AtkPanel>(UITw::AtkPanel);
    ASSERT_EQ(atk->GetPaiqianNums(), (std::vector<int>{1, 2}));
    // The guards were sent to point 40 but the accident happens at point 41, so the rows follow
    // the panel's list of dispatched guards and not the incident's own point.
    ASSERT_NE(endFight(41, TwEvtType::EVT4, TwFightEnd::Accident), nullptr);
    EXPECT_EQ(driver.text(at("eventName_Text")), "Accident");
    EXPECT_EQ(driver.sprite(at("eventResul_Image")), "EventsIcon/shigu_bg");
    EXPECT_EQ(driver.sprite(at("eventIcon_Image")), "LineIcon/13");
    EXPECT_EQ(driver.text(at("val_img/val_tt")), "-10%");
    std::vector<double> before;
    for (int k = 0; k < 2; ++k) {
        // Rows are addressed by index from 0 while guard ids start at 1, so row 0 shows picture 1.
        const std::string row = at("parentTra/#") + std::to_string(k);
        EXPECT_EQ(driver.sprite(row + "/heroIcon_img"), "HeroXiaoTuBiao/" + std::to_string(k + 1));
        AtkYuJinInfoPanel* card = atk->GetAtkYuJinInfoPanels()[k];
        before.push_back(card->curTimer->leftTime);
        // The expected text comes from the card's own remaining time through the same formatter,
        // so the row must agree with the card to the second.
        EXPECT_EQ(driver.text(row + "/heroCD_tt"), CombatEndDatePanel::MinutesSeconds(card->curTimer->leftTime));
    }
    EXPECT_TRUE(driver.text(at("parentTra/#0/heroCD_tt")).starts_with("09:")) << "ten minutes, just started";
    ASSERT_TRUE(watch(at("Content/Button_btn"))) << driver.lastError();
    EXPECT_FALSE(DebuffMgr::Inse()->GetBoolIsDeBuff(13));
    // Two minutes are 120000 ms on top of the time noted before the video; the 250 ms margin
    // covers the frames that watching it takes.
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(atk->GetAtkYuJinInfoPanels()[k]->curTimer->leftTime, before[k] + 120000.0, 250.0)
            << "two minutes longer";
    EXPECT_TRUE(parked(UITw::CombatEndPanel));
    // Destroyed objects leave at the end of a frame, so the rows are counted only after a step.
    driver.step();
    EXPECT_TRUE(result()->parentTra->gameObject()->children().empty()) << "rows destroyed";
}

TEST_F(ResultPanelsTest, WithoutAnAdvertTheTipShowsAndThePenaltyStays) {
    ASSERT_NE(endFight(20, TwEvtType::EVT2, TwFightEnd::Lose), nullptr);
    ads().rewardedReady = false;
    ASSERT_TRUE(driver.click(at("Content/Button_btn"))) << driver.lastError();
    EXPECT_TRUE(driver.shown("Tip"));
    EXPECT_EQ(driver.text("Tip/txt_tip"), "暂时无广告，请稍后尝试！");
    EXPECT_TRUE(DebuffMgr::Inse()->GetBoolIsDeBuff(5));
    EXPECT_TRUE(driver.shown("mid/CombatEndPanel"));
    // A video that fails to play changes nothing either.
    ads().rewardedReady = true;
    // This time a video is ready, so the press starts it, and the failure is reported while the
    // panel waits for its result.
    ASSERT_TRUE(driver.click(at("Content/Button_btn"))) << driver.lastError();
    ads().ReportRewardedPlayFailed({3, "network"});
    EXPECT_TRUE(DebuffMgr::Inse()->GetBoolIsDeBuff(5));
    EXPECT_TRUE(driver.shown("mid/CombatEndPanel"));
}

TEST_F(ResultPanelsTest, DuringTheIncidentTutorialTheResultCallsItsStep) {
    // NewGameGruide at 0 means that the incident tutorial is not finished, which is when the
    // result has to report its step.
    engine::SaveStore::Save("NewGameGruide", 0);
    ASSERT_NE(endFight(30, TwEvtType::EVT3, TwFightEnd::Win), nullptr);
    // back() on an empty list is undefined, so the list is checked first.
    ASSERT_FALSE(IncidentTutorialSteps::Calls().empty());
    EXPECT_EQ(IncidentTutorialSteps::Calls().back(), 10);
}

} // namespace
} // namespace prison::testing
