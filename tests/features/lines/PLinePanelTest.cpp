// The line panels' purchases: price texts, rounding and charging, the top levels, holds, workstations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/tables/ProductLineConfig.h"
#include "engine/GameObject.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "features/lines/LinePanelTest.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/PriceText.h"
#include "ui/controls/ButtonExtension.h"

namespace prison {
namespace {

using engine::Driver;

class PLinePanelTest : public testing::LinePanelTest {
protected:
    // Names of the sound effects playing now.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        if (engine::GameObject* host = AudioMgr::getInstance()->soundObj.get())
            for (engine::AudioSource* s : host->GetComponents<engine::AudioSource>())
                if (s->clip) out.push_back(s->clip->name());
        return out;
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    void CloseAll() {
        Mgr().DestroyAll();
        driver.step();
    }
};

// A tap on the normal panel (a hold on the special one) pays a price below 1000 rounded in single
// precision, halves to even; the other path drops the fraction.
TEST_F(PLinePanelTest, LevelPricesAreRoundedOnOnePathAndTruncatedOnTheOther) {
    struct Case {
        int line;
        double price;
        long tap, hold;
    } cases[] = {{0, 13.5, 14, 13}, {0, 12.5, 12, 12}, {0, 2.52, 3, 2},
                 {2, 13.5, 13, 14}, {2, 12.5, 12, 12}, {2, 2.52, 2, 3}};
    BuildLinesUpTo(2);
    testing::EventRecorder events;
    events.Record<EventDefine::PLLineLvUp>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.price));
        PLineBasePanel* panel = Open(c.line);
        ASSERT_NE(panel, nullptr);
        const int lv = panel->lineLv;
        const long wallet = 100000; // covers the table's own price, which enables the button
        data->SetMoney(BigInteger(wallet));
        panel->costLv = c.price;
        ASSERT_TRUE(Click("btn_sj"));
        EXPECT_EQ(data->GetPlayerDollars(), BigInteger(wallet - c.tap));
        panel->costLv = c.price;
        panel->Btn_Lv_SJ_Invoke_Press();
        EXPECT_EQ(data->GetPlayerDollars(), BigInteger(wallet - c.tap - c.hold));
        EXPECT_EQ(panel->lineLv, lv + 2);
        EXPECT_EQ(lines->GetLvOfLine(c.line), lv + 2);
        CloseAll();
    }
    EXPECT_EQ(events.Count(EventDefine::PLLineLvUp), 12u);
}

// The table's own prices: the level price cut after two decimals below 1000 and big-number text
// from 1000 on; the workstation and time prices as big-number text; the cycle time in general form.
TEST_F(PLinePanelTest, PriceAndTimeTexts) {
    BuildLinesUpTo(0);
    struct Case {
        int lv, timeLv;
        const char *level, *time, *timePrice;
    } cases[] = {{4, 0, "2.52", "12", "100"}, {34, 0, "14.5", "12", "100"}, {300, 50, "78.12M", "4.8", "580.2T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        SetLine(0, c.lv, c.timeLv);
        PLineBasePanel* panel = Open(0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text("txt_curlv"), std::to_string(c.lv + 1));
        EXPECT_EQ(Text("txt_costlv"), c.level);
        EXPECT_EQ(Text("txt_st_time"), std::string(c.time) + Localization::Get("BuildPanel_item2tips1"));
        EXPECT_EQ(Text("txt_st_cost"), c.timePrice);
        EXPECT_EQ(Text("txt_costsl"), "1K");
        CloseAll();
    }
}

// A milestone reached plays its sound and the full ring; the top level replaces the button by its
// marker with the milestone 2000 and a full ring; the top time level does the same for the clock.
TEST_F(PLinePanelTest, MilestoneTopLevelAndTopTimeLevel) {
    AudioMgr::getInstance()->IsSoundOn(true);
    BuildLinesUpTo(0, BigInteger::FromDouble(1e80));
    SetLine(0, 23);
    PLinePanel* panel = Open<PLinePanel>(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Click("btn_sj"));
    EXPECT_EQ(panel->img_lv_circle_filled->fillAmount, 0.0f);
    EXPECT_TRUE(Contains(Sounds(), "promtRegion"));
    EXPECT_TRUE(panel->go_fx_ui_SJ_circle_full_lizi->GetComponent<engine::ParticleSystem>()->isPlaying());
    CloseAll();

    SetLine(0, 1998, 98);
    panel = Open<PLinePanel>(0);
    ASSERT_NE(panel, nullptr);
    const std::string milestone2000 = Localization::Format(Localization::Get("ProductLine_publicTips_2"), 2000);
    EXPECT_EQ(Text("txt_lv_mubiaoGQ"), milestone2000);
    ASSERT_TRUE(Click("btn_sj"));
    EXPECT_EQ(panel->lineLv, 1999);
    EXPECT_EQ(lines->GetLvOfLine(0), 1999);
    EXPECT_FALSE(Driver::shown("btn_sj"));
    EXPECT_TRUE(Driver::shown("go_lv_SJCom"));
    EXPECT_EQ(Text("txt_curlv"), "2000");
    EXPECT_EQ(Text("txt_lv_mubiaoGQ"), milestone2000);
    EXPECT_EQ(panel->img_lv_circle_filled->fillAmount, 1.0f);
    EventCenter::Send<EventDefine::PlayerDollarsChange>(data->GetPlayerDollars());
    EXPECT_FALSE(Driver::shown("btn_sj")) << "a wallet change does not bring the button back";

    ASSERT_TRUE(Click("btn_st"));
    EXPECT_EQ(lines->GetTimeLvOfLine(0), 99);
    EXPECT_FALSE(Driver::shown("btn_st"));
    EXPECT_TRUE(Driver::shown("go_st_SJCom"));
    EXPECT_EQ(panel->img_st_circle_filled->fillAmount, 1.0f);
    EXPECT_TRUE(panel->go_fx_ui_SJ_clock_full_lize->GetComponent<engine::ParticleSystem>()->isPlaying());
}

// The hold repeats every 3 / (next - last) s after its delay, pays the truncated price, and stops
// paying once the wallet no longer covers the next price.
TEST_F(PLinePanelTest, AHoldStopsWhenTheMoneyRunsShort) {
    BuildLinesUpTo(0, BigInteger(11)); // levels 1..5 cost 2, 2.12, 2.25, 2.38, 2.52
    testing::EventRecorder events;
    events.Record<EventDefine::PLLineLvUp>();
    ASSERT_NE(Open(0), nullptr);
    auto* hold = Driver::Find("btn_sj")->GetComponent<ButtonExtension>();
    EXPECT_FLOAT_EQ(hold->pressDurationTime, 3.0f / 24.0f);
    ASSERT_TRUE(driver.hold("btn_sj", 3.0f));
    EXPECT_EQ(lines->GetLvOfLine(0), 5);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(1));
    EXPECT_EQ(events.Count(EventDefine::PLLineLvUp), 5u) << "nor does the release count as a tap";
    EXPECT_FALSE(Driver::interactable("btn_sj"));
    EXPECT_EQ(Text("txt_curlv"), "6");
}

// Short of money the workstation button is disabled and a tap opens the allowance offer; with the
// money but at the level's cap it is disabled and a tap does nothing; at the line's limit the
// marker replaces it.
TEST_F(PLinePanelTest, TheWorkstationButton) {
    int offers = 0; // allowance offers opened (and put away at once, so that they cover nothing)
    const auto offerCount = [&] {
        if (engine::GameObject* g = engine::GameObject::FindWithTag("GuideJailAllowance")) {
            ++offers;
            engine::GameObject::Destroy(g);
            driver.step();
        }
        return offers;
    };
    BuildLinesUpTo(3, BigInteger(10));
    testing::EventRecorder events;
    events.Record<EventDefine::PLNumAdd>();
    ASSERT_NE(Open(0), nullptr);
    EXPECT_EQ(Text("txt_cursl"), "1");
    EXPECT_FALSE(Driver::interactable("btn_jz"));
    ASSERT_TRUE(Click("btn_jz"));
    EXPECT_EQ(offerCount(), 1);
    data->SetMoney(BigInteger(1500));
    ASSERT_TRUE(Click("btn_jz"));
    EXPECT_EQ(lines->GetNumOfLine(0), 2);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(500));
    EXPECT_EQ(offerCount(), 1) << "the press that bought is no tap on the disabled button";
    EXPECT_EQ(events.Values<EventDefine::PLNumAdd>(), std::vector<int>{0});
    EXPECT_TRUE(Driver::shown("tr_twigs_root/#1/Image"));
    EXPECT_FALSE(Driver::shown("tr_twigs_root/#2/Image"));
    CloseAll();

    // Line 3 allows one workstation below level 50.
    data->SetMoney(BigInteger::FromDouble(1e30));
    ASSERT_NE(Open(3), nullptr);
    EXPECT_FALSE(Driver::interactable("btn_jz"));
    ASSERT_TRUE(Click("btn_jz"));
    EXPECT_EQ(offerCount(), 1) << "no offer when money is not what is missing";
    EXPECT_EQ(lines->GetNumOfLine(3), 1);
    EXPECT_TRUE(Driver::shown("go_sl_gqmubiao"));
    EXPECT_EQ(Text("txt_sl_mubiaoGQ"), Localization::Format(Localization::Get("ProductLine_publicTips_1"), 50));
    CloseAll();

    lines->GetProductLineItem(0)->NumOfLine = 9;
    ASSERT_NE(Open(0), nullptr);
    EXPECT_FALSE(Driver::shown("btn_jz"));
    EXPECT_TRUE(Driver::shown("go_sl_JZCom"));
}

// The tutorial calls the level purchase past the button: a wallet short of the price pays nothing.
TEST_F(PLinePanelTest, TheDirectLevelPurchaseRefusesAShortWallet) {
    BuildLinesUpTo(0, BigInteger(1)); // level 1 costs 2
    testing::EventRecorder events;
    events.Record<EventDefine::PLLineLvUp>();
    PLineBasePanel* panel = Open(0);
    ASSERT_NE(panel, nullptr);
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(panel->lineLv, 0);
    EXPECT_EQ(lines->GetLvOfLine(0), 0);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(1));
    EXPECT_EQ(events.Count(EventDefine::PLLineLvUp), 0u);
    data->SetMoney(BigInteger(2));
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(lines->GetLvOfLine(0), 1);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(0));
}

} // namespace
} // namespace prison
