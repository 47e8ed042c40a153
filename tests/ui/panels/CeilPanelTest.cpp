// The cell-block panel on the compact layout: level texts, the guarded upgrade, the crowding tip.
#include <gtest/gtest.h>

#include <string>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "data/tables/JailCellConfig.h"
#include "engine/Driver.h"
#include "engine/Resources.h"
#include "engine/ui/Slider.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/MainPanel.h"
#include "ui/PriceText.h"
#include "ui/panels/CeilPanel.h"
#include "ui/panels/PanelTest.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

using engine::Driver;

// Opens the cell-block panel through the UI manager and checks it against the game data, the
// wallet, the events and the HUD. Most tests set data or money first, open the panel, then read
// its widgets by path through the Driver, which needs the panel under its name CeilPanel. Levels
// are stored from 0 to 31 and shown as 1 to 32. Money moves through SetMoney and the panel's
// upgrade handler, while the crowding tip follows line-up events and the HUD's alarm. This path
// names the upgrade button in those lookups.
const char* kButton = "CeilPanel/Ceil/btn_sj";

// Open and Close each run a frame, so a new panel has started before its widgets are read, and a
// destroyed one has a frame to go before the next lookup by the same path. Open returns null if
// the panel did not come up, and the tests assert on that.
class CeilPanelTest : public testing::PanelTest {
protected:
    CeilPanel* Open() {
        engine::GameObject* go = ui->ShowJailCeilPanel();
        EXPECT_NE(go, nullptr);
        driver.step();
        return go ? go->GetComponent<CeilPanel>() : nullptr;
    }
    void Close(CeilPanel* panel) {
        engine::GameObject::Destroy(panel->gameObject());
        driver.step();
    }
    // The cost of going from stored level lv to lv + 1, so Price(30) pays for the last step, to
    // 31. The index is not checked and must lie within the table.
    static double Price(int lv) { return JailCellConfig::upgradeCost()[static_cast<size_t>(lv)]; }
};

TEST_F(CeilPanelTest, LevelOccupancyAndPriceTexts) {
    struct Case {
        int lv;
        const char* level; // after the key's text
        const char* slot;
        int capacity;
        const char* price; // "" at the top
    } cases[] = {{0, "1/32", "1", 2, "50"}, {5, "6/32", "6", 24, "100K"}, {31, "32/32", "32", 192, ""}};
    // Three prisoners against a capacity of 2 at the lowest level: the text is expected to read
    // 3/2, not to be cut down to the capacity.
    PrisonerMgr::Instance->CurrNum(3);
    data->SetMoney(BigInteger(60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        // Written straight into the data, past the upgrade and its event, so the panel is opened
        // anew for each level to pick it up.
        data->data.ceilLv = c.lv;
        CeilPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Driver::text("CeilPanel/txt_ceilLv"), Localization::Get("BuildPanel_name10") + c.level);
        EXPECT_EQ(Driver::text("CeilPanel/txt_slotCeiLv"), c.slot);
        EXPECT_EQ(Driver::text("CeilPanel/txt_renshu"), "3/" + std::to_string(c.capacity));
        // The slider runs 3 ahead of the stored level: 3 at level 0, 8 at level 5 and 34 at level
        // 31.
        EXPECT_FLOAT_EQ(panel->slider_lv->value(), static_cast<float>(c.lv + 3));
        const bool top = std::string(c.price).empty();
        // The button is hidden only at the top. At level 5 it stays visible although 60 does not
        // cover 100K; a short wallet disables it instead.
        EXPECT_EQ(Driver::shown(kButton), !top);
        EXPECT_EQ(Driver::shown("CeilPanel/Ceil/go_sj_complete"), top);
        if (!top) { EXPECT_EQ(Driver::text(std::string(kButton) + "/txt_costLv"), c.price); }
        Close(panel);
    }
    // The occupancy is read from the prisoner manager, whatever count the event carries.
    data->data.ceilLv = 0;
    ASSERT_NE(Open(), nullptr);
    PrisonerMgr::Instance->CurrNum(2);
    EventCenter::Send<EventDefine::CellPrisonerCountChange>(9);
    EXPECT_EQ(Driver::text("CeilPanel/txt_renshu"), "2/2");
}

// The button follows the wallet; the handler itself (the tutorial's copy calls it) refuses a
// short wallet and the top level.
TEST_F(CeilPanelTest, UpgradingTheCells) {
    testing::EventRecorder events;
    events.Record<EventDefine::JailCeilUpgrade, EventDefine::LanguageSettingChange>();
    // 60 pays the first price of 50 and leaves 10, which is below the next price of 75, so one
    // click takes the button from enabled to disabled.
    data->SetMoney(BigInteger(60));
    CeilPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LocalAdService::Get().Count("show banner bottom"), 1);
    EXPECT_TRUE(Driver::interactable(kButton));
    EXPECT_EQ(Driver::sprite(kButton), "ceil_btn_sj_ch");
    ASSERT_TRUE(Click(kButton));
    EXPECT_EQ(data->GetLvOfCeil(), 1);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(10));
    // The event carries the new stored level, not the one shown to the player.
    EXPECT_EQ(events.Values<EventDefine::JailCeilUpgrade>(), std::vector<int>{1});
    EXPECT_EQ(events.Count(EventDefine::LanguageSettingChange), 1u);
    EXPECT_EQ(Driver::text(std::string(kButton) + "/txt_costLv"), "75");
    EXPECT_FALSE(Driver::interactable(kButton));
    EXPECT_EQ(Driver::sprite(kButton), "ceil_btn_sj_ch_dn");
    // Short of money: a click does nothing, nor does the tutorial's direct call.
    ASSERT_TRUE(Click(kButton));
    // The click above returned true on a disabled button, so true means that it was delivered, not
    // that it did anything. This call goes round the button and must be stopped by the handler's
    // own check.
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(data->GetLvOfCeil(), 1);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(10));
    // Exactly the price is enough. The open panel takes up the new balance without being reopened,
    // and the purchase leaves 0.
    data->SetMoney(BigInteger(75));
    EXPECT_TRUE(Driver::interactable(kButton));
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(data->GetLvOfCeil(), 2);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(0));
    Close(panel);
    // At the top: no button, and the direct call takes no money.
    data->data.ceilLv = 30;
    // The 5 on top of the price must be what is left afterwards, which shows that the exact amount
    // was taken.
    data->SetMoney(PriceText::Amount(Price(30)) + BigInteger(5));
    panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(data->GetLvOfCeil(), 31);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(5));
    EXPECT_FALSE(Driver::shown(kButton));
    EXPECT_TRUE(Driver::shown("CeilPanel/Ceil/go_sj_complete"));
    // Plenty of money, so only the level limit can be what refuses this call.
    data->SetMoney(PriceText::Amount(Price(30)) * BigInteger(2));
    const BigInteger rich = data->GetPlayerDollars();
    panel->OnLvUpgradeButtonClicked();
    EXPECT_EQ(data->GetLvOfCeil(), 31);
    EXPECT_EQ(data->GetPlayerDollars(), rich);
}

TEST_F(CeilPanelTest, CrowdingTipAndClosing) {
    CeilPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Driver::text("CeilPanel/Tip/Text"), Localization::Get("CeilPanel_name6"));
    EXPECT_FALSE(Driver::shown("CeilPanel/Tip"));
    // The number is the reason for the queue: 1 is the gate and leaves the tip hidden, 2 is the
    // cells and shows it.
    EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(1);
    EXPECT_FALSE(Driver::shown("CeilPanel/Tip")) << "a gate queue";
    EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(2);
    EXPECT_TRUE(Driver::shown("CeilPanel/Tip"));
    EventCenter::Send<EventDefine::PrisonerLineUpNotThanCount>();
    EXPECT_FALSE(Driver::shown("CeilPanel/Tip"));
    // Set to true beforehand, so that finding it false at the end proves that closing the panel
    // cleared it.
    MyMetaVelm::Get().canShowInsad = true;
    ASSERT_TRUE(Click("CeilPanel/btn_close"));
    EXPECT_EQ(Driver::Find("CeilPanel"), nullptr);
    EXPECT_EQ(LocalAdService::Get().Count("hide banner"), 1);
    EXPECT_FALSE(MyMetaVelm::Get().canShowInsad);
}

// Opened while the HUD's alarm is up: the tip shows for a cell queue, not for a gate queue.
TEST_F(CeilPanelTest, TipAtOpeningFollowsTheHudAlarm) {
    MainPanel* hud = MainPanel::Instance.get();
    ASSERT_TRUE(hud && hud->AlarmIcon);
    hud->AlarmIcon->SetActive(true);
    for (int reason : {1, 2}) {
        // The alarm and its reason are in place before the panel opens and no event is sent
        // afterwards, so the panel has to read them from the HUD itself.
        hud->lineUpReason = reason;
        CeilPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Driver::shown("CeilPanel/Tip"), reason == 2) << reason;
        Close(panel);
    }
}

TEST_F(CeilPanelTest, GuideStepsGiveWayAndTheTemplateKeepsItsNames) {
    // Opening the panel during GuideCeilUpgrade1 brings up the next guide step, which is created
    // from this template.
    AddEmptyPanelTemplate("UI/Guide/GuideCeilUpgrade2", "GuideCeilUpgrade2");
    for (const char* tag : {"GuideCeilUpgrade1", "GuideCeilCrowed"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* guide = engine::GameObject::Create(tag, ui->mid.get());
        guide->setTag(tag);
        engine::GameObject::Create("tr_hand", guide);
        // The Ref turns false once its object is destroyed, which a raw pointer could not show.
        engine::Ref<engine::GameObject> held(guide);
        CeilPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        driver.step();
        EXPECT_FALSE(held);
        // Only the upgrade guide has a follow-up here, so one child appears under the system
        // layer; the crowding guide just goes away.
        EXPECT_EQ(ui->system->children().size(), std::string(tag) == "GuideCeilUpgrade1" ? 1u : 0u);
        // Clears the follow-up step, or the next tag would find it in its count.
        for (engine::GameObject* c : ui->system->children()) engine::GameObject::Destroy(c);
        EXPECT_EQ(panel->gameObject()->tag(), "CeilPanel");
        for (const char* path : {"btn_close", "Ceil/btn_sj"})
            EXPECT_NE(panel->transform()->Find(path), nullptr) << path;
        Close(panel);
    }
    EXPECT_EQ(loggedCount("template '"), 0) << "a widget the code binds is missing";
}

} // namespace
} // namespace prison
