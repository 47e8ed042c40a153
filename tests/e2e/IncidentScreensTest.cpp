// The incident mode's list, result and expiry panels drawn offscreen as a player sees them, with art or a named
// reason for every picture. With PRISON_SHOTS_DIR set, the pictures are written there too.
#include <gtest/gtest.h>

#include <string>

#include "incidents/ui/ResultPanelsSupport.h"
#include "support/ScreenShot.h"

namespace prison::testing {
namespace {

class IncidentScreensTest : public ResultPanelsTest {
protected:
    // Draws the screen at half size (written as <name>.png when asked to); the names drawn without art.
    std::string shoot(const std::string& name) {
        driver.step();
        return Shoot(name).missing();
    }
};

TEST_F(IncidentScreensTest, TheListEachOutcomeAndTheExpiryAreDrawnWithArt) {
    place(11, TwEvtType::EVT1);
    place(22, TwEvtType::EVT2);
    place(83, TwEvtType::EVT8);
    driver.runFor(1.0f);
    ASSERT_TRUE(driver.click("Canvas/Newjingbao")) << driver.lastError();
    EXPECT_EQ(shoot("incident_list"), "");
    ASSERT_TRUE(driver.click("mid/TaskPanel/bg/CloseButton_btn")) << driver.lastError();

    dispatchGuards(2, 40, TwEvtType::EVT4);
    data().SetMoney(BigInteger(1000));
    struct Outcome {
        int point;
        TwEvtType type;
        TwFightEnd end;
        const char* shot;
    } outcomes[] = {{30, TwEvtType::EVT3, TwFightEnd::Win, "result_win"},
                    {10, TwEvtType::EVT1, TwFightEnd::Lose, "result_lose_cash"},
                    {20, TwEvtType::EVT2, TwFightEnd::Lose, "result_lose_line"},
                    {41, TwEvtType::EVT4, TwFightEnd::Accident, "result_accident"}};
    for (const Outcome& o : outcomes) {
        ASSERT_NE(endFight(o.point, o.type, o.end), nullptr) << o.shot;
        EXPECT_EQ(shoot(o.shot), "") << o.shot;
        ASSERT_TRUE(driver.click(at("Content/haode_btn"))) << o.shot << ": " << driver.lastError();
    }
    for (auto [pointId, type, shot] :
         {std::tuple{31, TwEvtType::EVT3, "expiry_cash"}, std::tuple{80, TwEvtType::EVT8, "expiry_line"}}) {
        EvtContr* ec = point(pointId);
        ec->Init(ec, type);
        ec->ResStartEvt(500);
        driver.runFor(0.7f);
        ASSERT_TRUE(driver.shown("mid/TaoPaoPanel")) << shot;
        EXPECT_EQ(shoot(shot), "") << shot;
        ASSERT_TRUE(driver.click("mid/TaoPaoPanel/bg/exitButton2")) << shot << ": " << driver.lastError();
    }
}

} // namespace
} // namespace prison::testing
