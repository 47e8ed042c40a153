// The expiry panel: an unanswered incident's cash or line penalty, its texts, and the video that undoes it; and a
// shown cash penalty refunded from its own panel when another incident's penalty came between.
#include <gtest/gtest.h>

#include "incidents/ui/ResultPanelsSupport.h"

namespace prison::testing {
namespace {

// Lets incidents run out unanswered and checks what the expiry panel takes, shows and gives back.
// runOut produces the panel, and the base fixture's watch presses its video button and reports the
// advert as closed, which undoes the penalty. Wallet, DebuffMgr and panel texts are compared
// together, since they must agree on the same amount.
class TaoPaoPanelTest : public ResultPanelsTest {
protected:
    // The incident is started with 500 ms left and the clock runs for 0.7 s, so it ends and the
    // panel has another 0.2 s to appear. Returns null if no expiry panel is live.
    TaoPaoPanel* runOut(int pointId, TwEvtType type) {
        EvtContr* ec = point(pointId);
        ec->Init(ec, type);
        ec->ResStartEvt(500);
        driver.runFor(0.7f);
        return expiry();
    }
    static constexpr const char* kPanel = "mid/TaoPaoPanel/bg/";
    static std::string in(const char* below) { return std::string(kPanel) + below; }
};

TEST_F(TaoPaoPanelTest, AnUnansweredIncidentTakesItsShareOfTheWalletUntilTheVideo) {
    data().SetMoney(BigInteger(1000));
    ASSERT_NE(runOut(30, TwEvtType::EVT3), nullptr);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(800)) << "incident 3 takes 20 %";
    // The penalty is recorded as a negative amount, 20 % of 1000 as -200. The video adds it back
    // and returns the record to 0.
    EXPECT_EQ(DebuffMgr::Inse()->playerDollars, BigInteger(-200));
    EXPECT_EQ(driver.text(in("goldDes")), "-200");
    EXPECT_FALSE(driver.shown(in("val_img")));
    EXPECT_EQ(driver.text(in("loseDes_tt")), "Loss: prison funds taken");
    EXPECT_EQ(driver.text(in("eventName")), "Smoking");
    EXPECT_EQ(driver.sprite(in("eventImage")), "LineIcon/1");
    EXPECT_EQ(driver.text(in("Text1_tt")), "Incident missed");

    // Without an advert the click itself still succeeds, but nothing is refunded and the panel
    // stays open, so the player can try again. watch() then makes an advert ready by itself.
    ads().rewardedReady = false;
    ASSERT_TRUE(driver.click(in("GuangGao"))) << driver.lastError();
    EXPECT_FALSE(driver.shown("Tip")) << "no tip without an advert";
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(800));
    EXPECT_TRUE(driver.shown("mid/TaoPaoPanel"));
    ASSERT_TRUE(watch(in("GuangGao"))) << driver.lastError();
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(1000));
    EXPECT_EQ(DebuffMgr::Inse()->playerDollars, BigInteger(0));
    EXPECT_TRUE(parked(UITw::TaoPaoPanel));
}

TEST_F(TaoPaoPanelTest, AnUnansweredEscapeSlowsLineThreeForFiveMinutesUntilTheVideo) {
    // Remembered to show that this kind of incident costs line income and no cash.
    const BigInteger wallet = data().GetPlayerDollars();
    ASSERT_NE(runOut(80, TwEvtType::EVT8), nullptr);
    DebuffMgr* debuffs = DebuffMgr::Inse();
    // Line three is kept under number 4, one higher, for the value as well as for its timer.
    EXPECT_EQ(debuffs->GetDebuffValByID(4), -10.0f);
    ASSERT_NE(debuffs->linTimer[4], nullptr);
    // In milliseconds: five minutes are 300000, less the 200 that have passed, so 299800 give or
    // take 50.
    EXPECT_NEAR(debuffs->linTimer[4]->leftTime, 300000.0 - 200.0, 50.0) << "set 0.2 s ago";
    EXPECT_EQ(driver.text(in("val_img/val_tt")), "-10") << "without %";
    EXPECT_EQ(driver.text(in("goldDes")), "");
    EXPECT_EQ(driver.text(in("loseDes_tt")), "Penalty: line income down");
    EXPECT_EQ(driver.sprite(in("eventImage")), "LineIcon/4");
    EXPECT_EQ(data().GetPlayerDollars(), wallet);
    ASSERT_TRUE(watch(in("GuangGao"))) << driver.lastError();
    EXPECT_FALSE(debuffs->GetBoolIsDeBuff(4));
    EXPECT_TRUE(parked(UITw::TaoPaoPanel));
}

TEST_F(TaoPaoPanelTest, EitherCloseButtonParksThePanelAndThePenaltyStays) {
    for (const char* button : {"exitButton1", "exitButton2"}) {
        SCOPED_TRACE(button);
        // "exitButton" has ten letters, so index 10 is the digit that tells the buttons apart.
        // Each round uses a point of its own, 81 or 82.
        ASSERT_NE(runOut(button[10] == '1' ? 81 : 82, TwEvtType::EVT8), nullptr);
        ASSERT_TRUE(driver.click(in(button))) << driver.lastError();
        EXPECT_TRUE(parked(UITw::TaoPaoPanel));
        EXPECT_TRUE(DebuffMgr::Inse()->GetBoolIsDeBuff(4));
    }
}

// With a result panel still open, another incident's cash penalty used to replace the one record both videos
// refunded: the first video gave back the other amount and the second nothing.
TEST_F(TaoPaoPanelTest, EachPanelRefundsTheCashPenaltyItShows) {
    // Both cases go from 1000 to 900 after the lost fight and to 720 after the expiry. With both
    // videos: 720 + 180 + 100 = 1000. With the fight's video only: 720 + 100 = 820.
    struct Case {
        bool expiryWatched; // else the expiry panel is closed without its video
        int wallet;         // after both panels
    } cases[] = {{true, 1000}, {false, 820}};
    int at10 = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiryWatched);
        data().SetMoney(BigInteger(1000));
        ASSERT_NE(endFight(at10, TwEvtType::EVT1, TwFightEnd::Lose), nullptr);
        EXPECT_EQ(driver.text(at("goldDes")), "-100");
        // The increment comes after the fight has used at10, so the rounds take points 10 and 30,
        // then 11 and 31.
        ASSERT_NE(runOut(20 + at10++, TwEvtType::EVT3), nullptr);
        EXPECT_EQ(data().GetPlayerDollars(), BigInteger(720)) << "20 % of 900";
        EXPECT_EQ(driver.text(in("goldDes")), "-180");
        if (c.expiryWatched) {
            ASSERT_TRUE(watch(in("GuangGao"))) << driver.lastError();
            EXPECT_EQ(data().GetPlayerDollars(), BigInteger(900)) << "the expiry's own 180";
        } else {
            ASSERT_TRUE(driver.click(in("exitButton1"))) << driver.lastError();
        }
        ASSERT_TRUE(watch(at("Content/Button_btn"))) << driver.lastError();
        EXPECT_EQ(data().GetPlayerDollars(), BigInteger(c.wallet)) << "the fight's own 100 back";
        // Clears the recorded penalty, so that no amount left from this round enters the next.
        DebuffMgr::Inse()->playerDollars = BigInteger(0);
    }
}

} // namespace
} // namespace prison::testing
