// The security-level and activities tab on the compact scene: the level, an activity bought, running and ending.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "framework/text/Localization.h"
#include "ui/JaCenter.h"
#include "ui/JailCenterFixture.h"

using namespace prison;
using prison::testing::JailCenterTest;

namespace {

// Works the ja tab of the jail centre through its buttons and checks the shown texts against the
// state held by GameDataMgr. Each test fills the wallet, opens the tab and presses. A started
// activity takes effect only after a delay, so the tests run the driver for kStartWait before they
// read the activity id, where -1 means that none is running.
class JaCenterTest : public JailCenterTest {
protected:
    // The extra 0.05 s carries the run past the delayed start; a check made at once would still
    // see the state before it.
    static constexpr float kStartWait = JaCenter::kStartDelay + 0.05f;
    JaCenter* tab() const { return JailCenter::Instance ? JailCenter::Instance->jaCenter() : nullptr; }
    static std::string speed(int perMinute) {
        return std::to_string(perMinute) + Localization::Get("BuildPanel_name13");
    }
    bool clickStart() { return driver.click(ja("btn_huodong")); }
};

TEST_F(JaCenterTest, SecurityLevelShowsTheTutorialsFreeLevelThenPaysForTheNext) {
    // With the guide unfinished, the press moves only the shown level, from 0/11 to 1/11: the
    // stored level stays 0 and the 600 dollars stay whole.
    GameDataLinks::SetUserGuideComplete(0);
    setWallet(600.0);
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(driver.text(ja("txt_lv")), Localization::Get("BuildPanel_name10") + "0/11");
    EXPECT_EQ(driver.text(ja("btn_sjanquan/txt_cost")), "500");
    ASSERT_TRUE(driver.click(ja("btn_sjanquan"))) << driver.lastError();
    EXPECT_EQ(driver.text(ja("txt_lv")), Localization::Get("BuildPanel_name10") + "1/11");
    EXPECT_EQ(data().GetLvOfJail(), 0);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(600));

    // From here the same button charges: 600 - 500 leaves 100, stored level 1 reads as 2/11, and
    // the next price of 100K is out of reach, so the button goes dead.
    GameDataLinks::SetUserGuideComplete(1);
    ASSERT_TRUE(driver.interactable(ja("btn_sjanquan")));
    ASSERT_TRUE(driver.click(ja("btn_sjanquan"))) << driver.lastError();
    EXPECT_EQ(data().GetLvOfJail(), 1);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(100));
    EXPECT_EQ(driver.text(ja("txt_lv")), Localization::Get("BuildPanel_name10") + "2/11");
    EXPECT_EQ(driver.text(ja("btn_sjanquan/txt_cost")), "100K");
    EXPECT_FALSE(driver.interactable(ja("btn_sjanquan")));
    EXPECT_EQ(driver.text(ja("txt_sudu")), speed(9));
}

TEST_F(JaCenterTest, AnActivityIsBoughtRunsAndEnds) {
    setWallet(100000.0);
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(driver.text(ja("btn_huodong/txt_acCost")), "90K");
    EXPECT_EQ(driver.text(ja("txt_acPromt")), "+20%");
    EXPECT_EQ(driver.text(ja("txt_sudu")), speed(6));
    ASSERT_TRUE(clickStart()) << driver.lastError();
    driver.runFor(kStartWait);
    EXPECT_EQ(data().GetJailActivityId(), 0);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(10000));
    EXPECT_EQ(driver.text(ja("txt_sudu")), speed(7)) << "6 a minute raised by 20 %, truncated";
    EXPECT_FALSE(driver.shown(ja("btn_huodong")));
    EXPECT_TRUE(driver.shown(ja("leftTimeGO")));
    EXPECT_FALSE(driver.shown(ja("txt_totalTime")));
    EXPECT_TRUE(driver.shown(ja("Image_jihuo")));
    EXPECT_EQ(driver.text(ja("leftTimeGO/txt_leftTime")), "30:00");
    const std::string name = driver.text(ja("txt_acName"));
    ASSERT_TRUE(driver.click(ja("acIcon3"))) << driver.lastError();
    EXPECT_EQ(driver.text(ja("txt_acName")), name) << "the icons are ignored while an activity runs";
    // Kept because the tab's own handle is replaced by the next activity; the end of the test
    // needs the old one to prove that it finished.
    const engine::RoutineHandle first = tab()->refreshAcTime;
    ASSERT_TRUE(first && !first->done());

    // 29 * 60 + 55 is 1795 of the 1800 seconds, which leaves 00:05. The short run afterwards gives
    // the countdown time to refresh its text.
    engine::DeviceClock::Advance(29 * 60 + 55);
    driver.runFor(0.5f);
    EXPECT_EQ(driver.text(ja("leftTimeGO/txt_leftTime")), "00:05");
    engine::DeviceClock::Advance(5);
    driver.runFor(0.6f);
    EXPECT_EQ(data().GetJailActivityId(), -1);
    EXPECT_FALSE(driver.shown(ja("leftTimeGO")));
    EXPECT_FALSE(driver.shown(ja("Image_jihuo")));
    EXPECT_TRUE(driver.shown(ja("btn_huodong")));
    EXPECT_FALSE(driver.interactable(ja("btn_huodong"))) << "10K left is short of the price";
    EXPECT_EQ(driver.text(ja("txt_sudu")), speed(6));

    // A new activity right after: one countdown runs.
    setWallet(100000.0);
    ASSERT_TRUE(clickStart()) << driver.lastError();
    driver.runFor(kStartWait + 0.5f);
    EXPECT_TRUE(first->done());
    ASSERT_TRUE(tab()->refreshAcTime);
    EXPECT_FALSE(tab()->refreshAcTime->done());
}

// The start waits for the button's effect; what it found when pressed may no longer hold then.
TEST_F(JaCenterTest, DelayedStartRefusesQuietlyWhenTheWalletOrAnActivityChanged) {
    setWallet(100000.0);
    ASSERT_NE(open(1), nullptr);
    ASSERT_TRUE(clickStart()) << driver.lastError();
    // The press was accepted with 100000 in hand, but 5000 no longer covers the 90K price when the
    // delay ends, so nothing starts and nothing is deducted.
    setWallet(5000.0);
    driver.runFor(kStartWait);
    EXPECT_EQ(data().GetJailActivityId(), -1);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(5000));
    EXPECT_FALSE(tab()->frozen);

    setWallet(100000.0);
    ASSERT_TRUE(clickStart()) << driver.lastError();
    // The pending start must neither replace activity 2 with the selected one nor charge for it,
    // so the wallet stays at 100000.
    data().DoAJailActivity(2); // started elsewhere meanwhile
    driver.runFor(kStartWait);
    EXPECT_EQ(data().GetJailActivityId(), 2);
    EXPECT_EQ(data().GetPlayerDollars(), BigInteger(100000));
    EXPECT_FALSE(tab()->frozen);
    EXPECT_FALSE(driver.shown(ja("btn_huodong")));
}

TEST_F(JaCenterTest, StartButtonStaysFreeWhenNoActivityIsSelected) {
    setWallet(100000.0);
    // Called directly because open() also steps the driver, which would let the tab start and
    // select an activity.
    UIManager::Instance->ShowJiJianPanel(); // pressed before the tab has started: nothing selected
    JaCenter* ja = tab();
    ASSERT_NE(ja, nullptr);
    ASSERT_EQ(ja->selectacId, -1);
    ja->OnDoActivityButtonClicked();
    EXPECT_FALSE(ja->frozen);
    // This step runs the tab's start, after which an ordinary press begins activity 0.
    driver.step();
    ASSERT_TRUE(clickStart()) << driver.lastError();
    driver.runFor(kStartWait);
    EXPECT_EQ(data().GetJailActivityId(), 0);
}

} // namespace
