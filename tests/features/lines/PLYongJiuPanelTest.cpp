// The permanent-effects tab: the bonus steps, the time cut, the offer when diamonds are short, the tutorial stage.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/ui/Binder.h"
#include "features/lines/LinePanelTest.h"
#include "features/lines/PLYongJiuPanel.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "data/tables/ProductLineConfig.h"
#include "support/EventRecorder.h"

namespace prison {
namespace {

using engine::Driver;

class PLYongJiuPanelTest : public testing::LinePanelTest {
protected:
    // Line `line`'s panel opened on its permanent-effects tab with `diamonds` in hand.
    PLYongJiuPanel* OpenTab(int line, int diamonds) {
        data->SetPlayerDiamonds(diamonds);
        PLineBasePanel* panel = Open(line);
        if (!panel) return nullptr;
        panel->OnYJTabButtonClicked();
        driver.step();
        return panel->permanentTab();
    }
    bool PanelsOpen() { return !Mgr().plPanelDic.empty(); }
};

// Ten bonus steps on a line without any: tip, price and announcement at each, then the marker.
TEST_F(PLYongJiuPanelTest, TheIncomeBonusFromNoneToTheTop) {
    BuildLinesUpTo(0);
    testing::EventRecorder events;
    events.Record<EventDefine::PLPermanentEffect>();
    PLYongJiuPanel* tab = OpenTab(0, 100000);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Text("txt_zy_sj_miaoshu"), Localization::Format(Localization::Get("ProductLine_ItempublicTips_4"),
                                                              ProductLineConfig::GetProductLineName(0)));
    struct Case {
        int lv;
        const char *tip, *price;
    } cases[] = {{-1, "0%>>2%", "5"},    {0, "2%>>4%", "20"},   {1, "4%>>6%", "35"},   {2, "6%>>8%", "50"},
                 {3, "8%>>10%", "65"},   {4, "10%>>12%", "80"}, {5, "12%>>14%", "95"}, {6, "14%>>16%", "110"},
                 {7, "16%>>18%", "125"}, {8, "18%>>20%", "140"}};
    int spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(tab->effect1Lv, c.lv);
        EXPECT_EQ(Text("txt_zy_ts"), c.tip);
        EXPECT_EQ(Text("txt_e1_cost"), c.price);
        ASSERT_TRUE(Click("btn_zy_sj"));
        spent += std::stoi(c.price);
        EXPECT_EQ(data->GetPlayerDiamonds(), 100000 - spent);
        EXPECT_EQ(events.Args<EventDefine::PLPermanentEffect>().back(), std::make_tuple(0, 0, c.lv + 1));
    }
    EXPECT_EQ(lines->GetLvOfEffect(0, 0), 9);
    EXPECT_FALSE(Driver::shown("btn_zy_sj"));
    EXPECT_TRUE(Driver::shown("go_zy_sjCom"));
    EXPECT_FALSE(Driver::shown("go_zy_tip")) << "the tip row";
    EXPECT_TRUE(PanelsOpen()) << "outside the tutorial a purchase closes nothing";
}

// The cut bought with exactly its price: nothing left, its button gone, and the normal tab shows
// the halved time on return.
TEST_F(PLYongJiuPanelTest, TheTimeCutWithExactlyItsPrice) {
    BuildLinesUpTo(0);
    testing::EventRecorder events;
    events.Record<EventDefine::PLPermanentEffect>();
    const int price = ProductLineConfig::GetCostForPermernentEffect(0, 1, 0);
    PLYongJiuPanel* tab = OpenTab(0, price);
    ASSERT_NE(tab, nullptr);
    const std::string seconds = Localization::Get("BuildPanel_item2tips1");
    EXPECT_EQ(Driver::text("PLinePanel/go_ptTab/go_st/go_clock/txt_st_time"), "12" + seconds);
    EXPECT_EQ(Text("txt_zj_ts"), "0%>>50%");
    EXPECT_EQ(Text("txt_e2_cost"), std::to_string(price));
    ASSERT_TRUE(Click("btn_zj_sj"));
    EXPECT_EQ(data->GetPlayerDiamonds(), 0);
    EXPECT_EQ(events.Args<EventDefine::PLPermanentEffect>(),
              (std::vector<std::tuple<int, int, int>>{std::make_tuple(0, 1, 0)}));
    EXPECT_FALSE(Driver::shown("btn_zj_sj"));
    EXPECT_TRUE(Driver::shown("go_zj_sjCom"));
    ASSERT_TRUE(Click("PLinePanel/btn_ptTab"));
    EXPECT_TRUE(Driver::shown("PLinePanel/go_ptTab"));
    EXPECT_FALSE(Driver::shown("PLinePanel/go_yjTab"));
    EXPECT_EQ(Text("txt_st_time"), "6" + seconds);
}

// Short of diamonds either button opens the offer and pays nothing.
TEST_F(PLYongJiuPanelTest, ShortOfDiamondsTheOfferOpens) {
    BuildLinesUpTo(2);
    testing::EventRecorder events;
    events.Record<EventDefine::PLPermanentEffect>();
    for (int line : {0, 2})
        for (const char* button : {"btn_zy_sj", "btn_zj_sj"}) {
            SCOPED_TRACE(std::to_string(line) + button);
            ASSERT_NE(OpenTab(line, 4), nullptr);
            EXPECT_TRUE(Driver::interactable(button)) << "tappable for the offer";
            ASSERT_TRUE(Click(button));
            driver.runUntil([] { return Driver::Find("GuideLookAd") != nullptr; }, 2.0f);
            engine::GameObject* offer = Driver::Find("GuideLookAd");
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->parent(), ui->mid.get());
            engine::GameObject::Destroy(offer);
            Mgr().DestroyAll();
            driver.step();
        }
    EXPECT_EQ(data->GetPlayerDiamonds(), 4);
    EXPECT_EQ(events.Count(EventDefine::PLPermanentEffect), 0u);
}

// The tutorial's stage on line 0's tab ends, closing every line panel: 3.5 s after it starts, 0.3 s
// after a bonus purchase, at once after the time cut, on return to the normal tab; the close
// button during the stage stops the hand too.
TEST_F(PLYongJiuPanelTest, EachWayTheTutorialStageEnds) {
    BuildLinesUpTo(1);
    enum class Way { Wait, Bonus, Cut, Return, Close };
    struct Case {
        Way way;
        float openFor; // still open this long after the action
    } cases[] = {{Way::Wait, 3.4f}, {Way::Bonus, 0.25f}, {Way::Cut, 0}, {Way::Return, 0}, {Way::Close, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        PLYongJiuPanel* tab = OpenTab(0, 100000);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(engine::GameObject::FindWithTag("PLingYongjiuTab"), tab->gameObject());
        tab->DoStartYJGuide();
        PLinePanel* panel = tab->plPanel.get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isInYJGuide);
        EXPECT_TRUE(Driver::shown("tr_hand"));
        engine::Ref<engine::GameObject> hand(tab->tr_hand.get());
        switch (c.way) {
        case Way::Wait: break;
        case Way::Bonus: ASSERT_TRUE(Click("btn_zy_sj")); break;
        case Way::Cut: ASSERT_TRUE(Click("btn_zj_sj")); break;
        case Way::Return: ASSERT_TRUE(Click("PLinePanel/btn_ptTab")); break;
        case Way::Close: ASSERT_TRUE(Click("PLinePanel/btn_close")); break;
        }
        if (c.openFor > 0) {
            driver.runFor(c.openFor);
            EXPECT_TRUE(PanelsOpen());
            driver.runFor(0.2f);
        }
        EXPECT_FALSE(PanelsOpen());
        if (engine::GameObject* h = hand.get()) {
            EXPECT_FALSE(h->activeSelf());
        }
        driver.step();
        EXPECT_TRUE(ui->mid->children().empty() || ui->mid->children().front()->name() != "PLinePanel");
        for (engine::GameObject* o : ui->mid->children()) engine::GameObject::Destroy(o);
        driver.step();
    }
}

// Outside the tutorial (and on a special line, which has no stage) the stage calls do nothing.
TEST_F(PLYongJiuPanelTest, TheStageIsOnlyOnANormalLinesPanelAndTheTemplatesKeepTheirMarks) {
    BuildLinesUpTo(2);
    PLYongJiuPanel* tab = OpenTab(2, 0);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->plPanel.get(), nullptr);
    EXPECT_NE(tab->plPanelEx.get(), nullptr);
    tab->DoStartYJGuide();
    EXPECT_FALSE(Driver::shown("tr_hand"));
    tab->DoEndYJGuide();
    driver.runFor(4.0f);
    EXPECT_TRUE(PanelsOpen());
    for (int line : {1, 2}) {
        SCOPED_TRACE(line);
        engine::GameObject* root = Mgr().Find(line)->gameObject();
        EXPECT_EQ(engine::Binder::FindChild(root, "go_yjTab")->tag(), "PLingYongjiuTab");
        EXPECT_EQ(engine::Binder::FindChild(root, "btn_yjTab")->tag(), "PLineYongjiu");
        EXPECT_NE(engine::Binder::FindChild(root, "tr_hand"), nullptr);
    }
    EXPECT_EQ(loggedCount("template '"), 0);
    EXPECT_EQ(loggedCount("no node"), 0);
}

} // namespace
} // namespace prison
