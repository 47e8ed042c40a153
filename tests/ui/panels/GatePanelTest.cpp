// The gate panel on the compact layout: rows, prices and texts, upgrades, the delayed build and its refund.
#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "data/points/Point.h"
#include "data/tables/GateConfig.h"
#include "engine/Driver.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/PriceText.h"
#include "ui/controls/ButtonExtension.h"
#include "ui/panels/GateItemGrid.h"
#include "ui/panels/GatePanel.h"
#include "ui/panels/PanelTest.h"
#include "ui/effects/TaskShouzhi.h"
#include "world/characters/SqpathManager.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

using engine::Driver;

std::string Row(int n) { return "GatePanel/ScrollView/Content/#" + std::to_string(n); }
std::string UpgradeButton(int n) { return Row(n) + "/go_shengji/go_sj/btn_sj"; }
std::string BuildButton(int n) { return Row(n) + "/go_jianzao/btn_jz"; }

class GatePanelTest : public testing::PanelTest {
protected:
    GatePanel* Open() {
        engine::GameObject* go = ui->ShowGatePanel();
        EXPECT_NE(go, nullptr);
        driver.step();
        return go ? go->GetComponent<GatePanel>() : nullptr;
    }
    // More gates in the game state and the world, beyond the new game's first.
    void BuildGates(int total) {
        while (data->GetNumOfGates() < total) data->BuildANewGate(true);
        driver.step();
    }
    static double BuildCost(int gate) { return GateConfig::gates()[static_cast<size_t>(gate)].buildCost; }
    static double UpgradeCost(int gate, int lv) {
        return GateConfig::gates()[static_cast<size_t>(gate)].upgradeGateCost[static_cast<size_t>(lv)];
    }
    size_t WorldGates() const { return GateMgr::Instance->gates().size(); }
};

// One row per built gate and one for the next slot, with the texts the game state gives.
TEST_F(GatePanelTest, RowsPricesAndTexts) {
    data->SetMoney(BigInteger(9));
    GatePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine::GameObject::FindWithTag("GatePanel"), panel->gameObject());
    EXPECT_EQ(LocalAdService::Get().Count("show banner bottom"), 1);
    ASSERT_EQ(panel->rows().size(), 2u);
    const std::string perMin = Localization::Get("BuildPanel_name13");
    EXPECT_EQ(Driver::text("GatePanel/txt_ruyufei"), "10$");
    EXPECT_EQ(Driver::text("GatePanel/txt_qfsudu"), std::to_string(data->GetPrisonerComeInSpeed(true)) + perMin);
    // The built gate 0 at level index 0: level 1, 5.8 a minute, the first upgrade for 5.
    EXPECT_EQ(Driver::text(Row(0) + "/go_GateLv/txt_GateLv"), "1");
    EXPECT_EQ(Driver::text(Row(0) + "/go_shengji/txt_qf_sudu"), "5.8" + perMin);
    EXPECT_EQ(Driver::text(UpgradeButton(0) + "/txt_sj_cost"), "5");
    EXPECT_TRUE(Driver::interactable(UpgradeButton(0)));
    EXPECT_EQ(Driver::sprite(UpgradeButton(0)), "gate_btn_sj_ch");
    EXPECT_EQ(Driver::sprite(Row(0) + "/img_di"), "gate_item_di_se");
    EXPECT_FALSE(Driver::shown(Row(0) + "/go_jianzao"));
    // The slot of gate 1: 10K, out of reach.
    EXPECT_FALSE(Driver::shown(Row(1) + "/go_shengji"));
    EXPECT_TRUE(Driver::shown(Row(1) + "/go_slot_jz"));
    EXPECT_EQ(Driver::text(BuildButton(1) + "/txt_jz_cost"), "10K");
    EXPECT_FALSE(Driver::interactable(BuildButton(1)));
    EXPECT_EQ(Driver::sprite(BuildButton(1)), "gate_btn_jz_ch_dn");
    EXPECT_EQ(Driver::sprite(Row(1) + "/img_di"), "gate_item_di_nor");
    // Both ways with the wallet.
    data->SetMoney(BigInteger(10000));
    EXPECT_TRUE(Driver::interactable(BuildButton(1)));
    EXPECT_EQ(Driver::sprite(BuildButton(1)), "gate_btn_jz_ch");
    data->SetMoney(BigInteger(4));
    EXPECT_FALSE(Driver::interactable(UpgradeButton(0)));
    EXPECT_EQ(Driver::sprite(UpgradeButton(0)), "gate_btn_sj_ch_dn");
    // The queue length of its own gate only.
    EventCenter::Send<EventDefine::GateWaitPrisonerCountChange>(0, 7);
    EventCenter::Send<EventDefine::GateWaitPrisonerCountChange>(1, 3);
    EXPECT_EQ(Driver::text(Row(0) + "/go_slot_paidui/txt_paiduirenshu"), "7");
}

TEST_F(GatePanelTest, SixGatesShowSixRowsAndNoSlot) {
    BuildGates(6);
    GatePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rows().size(), 6u);
    for (const GateItemGrid* row : panel->rows()) EXPECT_TRUE(row->bBuild) << row->gateNo;
    EXPECT_EQ(Driver::text(Row(5) + "/go_shengji/txt_qf_sudu"), "10" + Localization::Get("BuildPanel_name13"));
}

// The task shortcut fills the panel at once (no banner yet) and the start adds nothing more.
TEST_F(GatePanelTest, InitFillsAtOnce) {
    engine::GameObject* go = ui->ShowGatePanel();
    ASSERT_NE(go, nullptr);
    GatePanel* panel = go->GetComponent<GatePanel>();
    panel->Init();
    EXPECT_TRUE(panel->isInit);
    EXPECT_EQ(panel->rows().size(), 2u);
    EXPECT_EQ(Driver::text("GatePanel/txt_ruyufei"), "10$");
    driver.step();
    EXPECT_EQ(panel->rows().size(), 2u);
    EXPECT_EQ(LocalAdService::Get().Count("show banner bottom"), 0);
}

// Paid at once, built 0.34 s later; the new gate then takes prisoners and the next slot appears.
TEST_F(GatePanelTest, BuildingAGate) {
    data->SetMoney(BigInteger(10005));
    testing::EventRecorder events;
    events.Record<EventDefine::GateBuild>();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Click(BuildButton(1)));
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(5));
    EXPECT_EQ(data->GetNumOfGates(), 1);
    // A second press while the build is pending is ignored (and the button is short of money now).
    Driver::Find(Row(1))->GetComponent<GateItemGrid>()->OnJianzaoButtonClicked();
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(5));
    driver.runFor(0.2f);
    EXPECT_EQ(data->GetNumOfGates(), 1);
    ASSERT_TRUE(WaitFor([&] { return data->GetNumOfGates() == 2; }, 0.3f, "the build"));
    EXPECT_EQ(events.Values<EventDefine::GateBuild>(), std::vector<int>{1});
    EXPECT_EQ(WorldGates(), 2u);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(5));
    EXPECT_TRUE(Driver::shown(Row(1) + "/go_shengji"));
    EXPECT_EQ(Driver::text(Row(1) + "/go_GateLv/txt_GateLv"), "1");
    EXPECT_FALSE(Driver::Find(Row(1))->GetComponent<GateItemGrid>()->frozen);
    EXPECT_EQ(Driver::text(BuildButton(2) + "/txt_jz_cost"), "250K");
    // The new gate takes prisoners: gate 0 is busy, the next prisoner walks to gate 1.
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    Point* start = Get<Point>("PrisonerPoints/StartPoint");
    ASSERT_TRUE(pm && start);
    Prisoner* first = pm->CreatePrisonerByPosition(start);
    Prisoner* second = pm->CreatePrisonerByPosition(start);
    GateMgr::Instance->ArrangePrisonToGate(first);
    GateMgr::Instance->ArrangePrisonToGate(second);
    Gate* gate1 = GateMgr::Instance->gates().at(1);
    EXPECT_EQ(second->targetPoint.get(), gate1->workPoint.get());
    EXPECT_TRUE(WaitFor([&] { return gate1->isShow; }, 30, "the new gate serves its prisoner"));
}

// The build belongs to the game state: closing the panel within the wait keeps the paid gate.
TEST_F(GatePanelTest, ClosingWithinTheWaitStillBuilds) {
    data->SetMoney(BigInteger(10000));
    ASSERT_NE(Open(), nullptr);
    MyMetaVelm::Get().canShowInsad = true;
    TaskShouzhi* hand = SqpathManager::Instance()->tsz.get();
    ASSERT_NE(hand, nullptr);
    hand->SetTar(Driver::Find(BuildButton(1))->transform());
    ASSERT_TRUE(Click(BuildButton(1)));
    hand->SetTar(Driver::Find(UpgradeButton(0))->transform()); // the task hand points again
    ASSERT_TRUE(Click("GatePanel/btn_close"));
    EXPECT_FALSE(hand->isShow) << "closing puts the task hand away";
    EXPECT_EQ(Driver::Find("GatePanel"), nullptr);
    EXPECT_EQ(LocalAdService::Get().Count("hide banner"), 1);
    EXPECT_FALSE(MyMetaVelm::Get().canShowInsad);
    driver.runFor(0.5f);
    EXPECT_EQ(data->GetNumOfGates(), 2);
    EXPECT_EQ(WorldGates(), 2u);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(0));
}

// Two panels (two quick taps) both pay for the same slot: one gate is built, the other payment
// comes back, whether the state would refuse a seventh gate or could put up the dearer next one.
TEST_F(GatePanelTest, SecondBuildOfTheSameSlotIsRefunded) {
    for (int before : {4, 5}) {
        SCOPED_TRACE(before);
        BuildGates(before);
        data->SetMoney(BigInteger(7) + PriceText::Amount(BuildCost(before)) + PriceText::Amount(BuildCost(before)));
        GatePanel* under = Open();
        GatePanel* over = Open();
        ASSERT_TRUE(under && over);
        ASSERT_TRUE(Click("tag:CanvasMid/#1/ScrollView/Content/#" + std::to_string(before) + "/go_jianzao/btn_jz"));
        under->rows().at(static_cast<size_t>(before))->OnJianzaoButtonClicked(); // covered: pressed from code
        EXPECT_EQ(data->GetPlayerDollars(), BigInteger(7));
        driver.runFor(0.5f);
        EXPECT_EQ(data->GetNumOfGates(), before + 1);
        EXPECT_EQ(WorldGates(), static_cast<size_t>(before + 1));
        EXPECT_EQ(data->GetPlayerDollars(), BigInteger(7) + PriceText::Amount(BuildCost(before)));
        for (GatePanel* p : {under, over}) {
            EXPECT_EQ(p->rows().size(), static_cast<size_t>(before + 2 > 6 ? 6 : before + 2));
            for (const GateItemGrid* row : p->rows()) {
                EXPECT_FALSE(row->frozen);
                EXPECT_EQ(row->bBuild, row->gateNo <= before) << row->gateNo;
            }
        }
        for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
}

// Enough money, too little (the long-press control fires regardless of the button) and the top.
TEST_F(GatePanelTest, UpgradingAGate) {
    struct Case {
        int lv;         // before
        int extra;      // dollars above the price of the next level
        int expectedLv; // after one click on the upgrade button
    } cases[] = {{0, 3, 1}, {2, -1, 2}, {48, 0, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        data->data.gateDic["0"].gateLv = c.lv;
        const BigInteger start = PriceText::Amount(UpgradeCost(0, c.lv)) + BigInteger(c.extra);
        data->SetMoney(start);
        GatePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        Driver::Find(UpgradeButton(0))->GetComponent<ButtonExtension>()->onClick.Invoke();
        EXPECT_EQ(data->GetLvOfGate(0), c.expectedLv);
        const bool paid = c.expectedLv != c.lv;
        EXPECT_EQ(data->GetPlayerDollars(), paid ? BigInteger(c.extra) : start);
        EXPECT_EQ(Driver::text(Row(0) + "/go_GateLv/txt_GateLv"), std::to_string(c.expectedLv + 1));
        engine::GameObject::Destroy(panel->gameObject());
        driver.step();
    }
    // At the top the row shows it is complete and offers no button, even to a held press.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Driver::shown(Row(0) + "/go_shengji/go_sj/go_sj_complete"));
    EXPECT_FALSE(Driver::shown(UpgradeButton(0)));
    data->SetMoney(BigInteger(1000000));
    Driver::Find(Row(0))->GetComponent<GateItemGrid>()->OnUpgradeLvButtonClicked();
    EXPECT_EQ(data->GetLvOfGate(0), 49);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(1000000));
}

// Held down with money for exactly three levels: three levels, then the button is disabled.
TEST_F(GatePanelTest, HoldingUpgradesUntilTheMoneyRunsOut) {
    // Each level needs its whole price in the wallet and takes it truncated.
    BigInteger needed(0), taken(0);
    for (int lv = 0; lv < 3; ++lv) {
        needed += PriceText::Amount(std::ceil(UpgradeCost(0, lv)));
        taken += PriceText::Amount(UpgradeCost(0, lv));
    }
    BigInteger left = needed;
    left -= taken;
    data->SetMoney(needed);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(driver.hold(UpgradeButton(0), 6.5f)) << driver.lastError();
    EXPECT_EQ(data->GetLvOfGate(0), 3);
    EXPECT_EQ(data->GetPlayerDollars(), left);
    EXPECT_EQ(Driver::text(Row(0) + "/go_GateLv/txt_GateLv"), "4");
    EXPECT_EQ(Driver::text(UpgradeButton(0) + "/txt_sj_cost"), PriceText::Format(UpgradeCost(0, 3)));
    EXPECT_FALSE(Driver::interactable(UpgradeButton(0)));
    EXPECT_EQ(Driver::sprite(UpgradeButton(0)), "gate_btn_sj_ch_dn");
}

// The gate step of the tutorial hands over to its next step; the crowded-gate hint just goes.
TEST_F(GatePanelTest, GuideStepsGiveWay) {
    AddEmptyPanelTemplate("UI/Guide/GuideGateUpgrade2", "GuideGateUpgrade2");
    for (const char* tag : {"GuideGateUpgrade1", "GuideGateCrowed"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* guide = engine::GameObject::Create(tag, ui->mid.get());
        guide->setTag(tag);
        engine::Ref<engine::GameObject> hand(engine::GameObject::Create("tr_hand", guide));
        engine::Ref<engine::GameObject> held(guide);
        GatePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        driver.step();
        EXPECT_FALSE(held);
        const bool next = std::string(tag) == "GuideGateUpgrade1";
        EXPECT_EQ(ui->system->children().size(), next ? 1u : 0u);
        for (engine::GameObject* c : ui->system->children()) EXPECT_EQ(c->name(), "Guide/GuideGateUpgrade2");
        for (engine::GameObject* c : ui->system->children()) engine::GameObject::Destroy(c);
        engine::GameObject::Destroy(panel->gameObject());
        driver.step();
    }
}

// The names the guides and task shortcuts look up.
TEST_F(GatePanelTest, TemplateKeepsTheNamesOthersLookUp) {
    engine::GameObject* go = engine::Resources::Instantiate("UI/GatePanel", ui->mid.get());
    ASSERT_NE(go, nullptr);
    driver.step();
    EXPECT_EQ(go->tag(), "GatePanel");
    for (const char* path : {"btn_close", "ScrollView/Content"})
        EXPECT_NE(go->transform()->Find(path), nullptr) << path;
    GatePanel* panel = go->GetComponent<GatePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->rows().empty());
    engine::GameObject* row = panel->rows().front()->gameObject();
    EXPECT_NE(row->transform()->Find("go_shengji/go_sj/btn_sj"), nullptr);
    EXPECT_EQ(loggedCount("template '"), 0) << "a widget the code binds is missing";
}

} // namespace
} // namespace prison
