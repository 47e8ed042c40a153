// The gate panel's rows: refresh from the game state, upgrades, and the delayed build that outlives the panel.
#include "ui/panels/GateItemGrid.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "data/tables/GateConfig.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "framework/timers/TimerSys.h"
#include "ui/PriceText.h"
#include "ui/controls/ButtonExtension.h"
#include "ui/panels/PanelParts.h"
#include "world/facilities/GateMgr.h"

namespace prison {
namespace {

// Draws one gate row either as a built gate with an upgrade button or as a slot with a build
// button, and carries out both purchases. InitGateItemGrid gives the row its gate number and
// level, and RefreshGateState picks the look by comparing that number with the count of built
// gates. Wallet events then refresh the one button in use. An upgrade takes effect at once, while
// a build is paid first and finished by a timer owned by the game state, which ends in the static
// BuildANewGate.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

// Gate numbers count from 0; one outside the table gives null, and callers then show no rate or
// price.
const GateCellConfig* GateRow(int gateNo) {
    if (gateNo < 0 || gateNo >= GateConfig::kGateCount) return nullptr;
    return &GateConfig::gates()[static_cast<size_t>(gateNo)];
}

} // namespace

void GateItemGrid::ReadTemplateProperties(GateItemGrid& g, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_btn_en", g.sprs_btn_en);
    engine::ReadProperty(p, "sprs_btn_dn", g.sprs_btn_dn);
    engine::ReadProperty(p, "sprs_btn_jz_en", g.sprs_btn_jz_en);
    engine::ReadProperty(p, "sprs_btn_jz_dn", g.sprs_btn_jz_dn);
    engine::ReadProperty(p, "spr_di_nor", g.spr_di_nor);
    engine::ReadProperty(p, "spr_di_se", g.spr_di_se);
}

void GateItemGrid::Awake() {
    engine::Binder bind(this, "UI/GateItemGrid");
    // Some children are bound more than once under different labels: "btn_sj" supplies the object
    // to show or hide, the Button to enable and the Image whose sprite is swapped. "btn_jz" is
    // used the same way.
    bind.Required("go_GateLv", "go_GateLv", go_GateLv)
        .Required("txt_GateLv", "txt_GateLv", txt_GateLv)
        .Required("go_shengji", "go_shengji", go_shengji)
        .Required("txt_qf_sudu", "txt_qf_sudu", txt_qf_sudu)
        .Required("txt_sj_cost", "txt_sj_cost", txt_sj_cost)
        .Required("go_BtnSJ", "btn_sj", go_BtnSJ)
        .Required("btn_sj", "btn_sj", btnSJ_)
        .Optional("btn_sj image", "btn_sj", imgSJ_)
        .Required("go_sj_complete", "go_sj_complete", go_sj_complete)
        .Required("go_slot_paidui", "go_slot_paidui", go_slot_paidui)
        .Required("txt_paiduirenshu", "txt_paiduirenshu", txt_paiduirenshu)
        .Required("go_jianzao", "go_jianzao", go_jianzao)
        .Required("go_slot_jz", "go_slot_jz", go_slot_jz)
        .Required("go_jz_Btn", "btn_jz", go_jz_Btn)
        .Required("btn_jz", "btn_jz", btnJz_)
        .Optional("btn_jz image", "btn_jz", imgJz_)
        .Required("txt_jz_cost", "txt_jz_cost", txt_jz_cost)
        .Optional("img_di", "img_di", img_di)
        .Optional("go_lv_sj_circle_light", "go_lv_sj_circle_light", go_lv_sj_circle_light)
        .Optional("go_jz_sj_circle_light", "go_jz_sj_circle_light", go_jz_sj_circle_light)
        .Optional("go_fx_ui_SJ_sz_circle_light", "go_fx_ui_SJ_sz_circle_light", go_fx_ui_SJ_sz_circle_light);
    // The handlers hold a Ref and test it on each call, since a signal may come after the row is
    // gone.
    engine::Ref<GateItemGrid> self(this);
    // The long-press control fires whatever the button's state: the handler checks it.
    if (auto* hold = go_BtnSJ ? go_BtnSJ->GetComponent<ButtonExtension>() : nullptr) {
        auto upgrade = [self] {
            if (GateItemGrid* row = self.get()) row->OnUpgradeLvButtonClicked();
        };
        // Click and press share one handler, so each signal buys at most one level and passes the
        // same check.
        hold->onClick.AddListener(upgrade);
        hold->onPress.AddListener(upgrade);
    }
    if (engine::Button* build = btnJz_.get())
        build->AddListener([self] {
            if (GateItemGrid* row = self.get()) row->OnJianzaoButtonClicked();
        });
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &GateItemGrid::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::GateWaitPrisonerCountChange>(this, &GateItemGrid::OnGateWaitPrisonerCountChange);
}

void GateItemGrid::OnDestroy() { subscriptions_.Clear(); }

// The level is copied from the game state only here; afterwards OnUpgradeLvButtonClicked counts
// the copy up itself. Without game state the level stays as it was.
void GateItemGrid::InitGateItemGrid(int no) {
    gateNo = no;
    if (GameDataMgr* data = GameDataMgr::Instance.get()) gateLv = data->GetLvOfGate(gateNo);
    RefreshGateState();
}

void GateItemGrid::RefreshGateState() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    const int gates = data ? data->GetNumOfGates() : 0;
    // With 2 gates built, rows 0 and 1 are gates, and row 2 and later ones show the build side.
    // Without game state the count is 0, so every row from 0 up shows it.
    if (gateNo >= gates) {
        Show(go_GateLv, false);
        Show(go_shengji, false);
        Show(go_slot_paidui, false);
        Show(go_jianzao, true);
        Show(go_slot_jz, true);
        if (engine::Image* di = img_di.get()) di->sprite = spr_di_nor;
        RefreshJzBtn();
        return;
    }
    // Switches OnPlayerDollarsChange from the build button to the upgrade button. Nothing in this
    // class sets it back, so a gate once built stays built for the row.
    bBuild = true;
    Show(go_jianzao, false);
    Show(go_slot_jz, false);
    Show(go_GateLv, true);
    SetText(txt_GateLv, std::to_string(gateLv + 1));
    Show(go_shengji, true);
    const GateCellConfig* row = GateRow(gateNo);
    // A gate or level outside the tables shows a rate of 0 instead of reading past the array.
    const double rate = row && gateLv >= 0 && gateLv < GateConfig::kGateLevelCount
                            ? row->prisonerRate[static_cast<size_t>(gateLv)]
                            : 0.0;
    SetText(txt_qf_sudu, PriceText::General(rate) + Localization::Get("BuildPanel_name13"));
    Show(go_slot_paidui, true);
    const GateMgr* gm = GateMgr::Instance.get();
    SetText(txt_paiduirenshu, std::to_string(gm ? gm->GetWaitPrisonerCountByGateNum(gateNo) : 0));
    if (engine::Image* di = img_di.get()) di->sprite = spr_di_se;
    RefreshSjBtn();
}

// Sets up the upgrade button, or the completed mark when no further level can be bought. It reads
// gateLv, so the level must be current before the call.
void GateItemGrid::RefreshSjBtn() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    const int top = data ? data->maxGateLv : GateConfig::kGateLevelCount - 1;
    const GateCellConfig* row = GateRow(gateNo);
    // With a top level of 9, level 8 still offers entry 8 of the price list and level 9 shows the
    // mark. A level the list has no entry for also counts as complete.
    if (gateLv < top && row && gateLv >= 0 && gateLv < static_cast<int>(row->upgradeGateCost.size())) {
        cost = row->upgradeGateCost[static_cast<size_t>(gateLv)];
        Show(go_sj_complete, false);
        Show(go_BtnSJ, true);
        SetText(txt_sj_cost, PriceText::Format(cost));
        panels::SetPurchaseButton(btnSJ_.get(), imgSJ_.get(), sprs_btn_en, sprs_btn_dn, !PriceText::WalletBelow(cost));
        return;
    }
    Show(go_sj_complete, true);
    Show(go_BtnSJ, false);
}

// The build price shares the field cost with the upgrade price, so this belongs to a row that is
// not built yet.
void GateItemGrid::RefreshJzBtn() {
    const GateCellConfig* row = GateRow(gateNo);
    if (!row) return;
    cost = row->buildCost;
    SetText(txt_jz_cost, PriceText::Format(cost));
    panels::SetPurchaseButton(btnJz_.get(), imgJz_.get(), sprs_btn_jz_en, sprs_btn_jz_dn,
                              !PriceText::WalletBelow(cost));
}

void GateItemGrid::OnPlayerDollarsChange(const BigInteger&) {
    // Just one of the two may run: both write cost, and the click handlers charge what it holds.
    if (bBuild)
        RefreshSjBtn();
    else
        RefreshJzBtn();
}

void GateItemGrid::OnGateWaitPrisonerCountChange(int gate, int count) {
    // The event carries the number of the gate it concerns, and rows for other gates ignore it.
    if (gate == gateNo) SetText(txt_paiduirenshu, std::to_string(count));
}

void GateItemGrid::OnUpgradeLvButtonClicked() {
    // A disabled (short of money) or hidden (top level) button does nothing; this also ends a
    // long press as soon as the money runs out.
    engine::Button* button = btnSJ_.get();
    if (!button || !button->IsInteractable()) return;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    panels::RestartButtonEffect(go_lv_sj_circle_light.get());
    // RefreshGateState puts the next level's price into cost, so the amount due is held apart
    // before anything changes.
    const double price = cost; // the level just left, as shown
    ++gateLv;
    // The game state is handed the new level itself, not a step, so gateLv has to be raised first.
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->UpgradeGateLv(gateNo, gateLv);
    PriceText::Pay(price);
    RefreshGateState();
    panels::RestartParticles(go_fx_ui_SJ_sz_circle_light.get());
}

void GateItemGrid::OnJianzaoButtonClicked() {
    // Blocks a second payment during the 340 ms until BuildANewGate clears the flag.
    if (frozen) return;
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    frozen = true;
    AudioMgr::getInstance()->PlaySound("addEquip");
    panels::RestartButtonEffect(go_jz_sj_circle_light.get());
    // The payment is measured as the drop in the wallet: 500 before and 380 after make paid 120. A
    // refund then returns what was really taken, however Pay turned the price into whole money.
    const BigInteger before = data->GetPlayerDollars();
    PriceText::Pay(cost);
    BigInteger paid = before;
    paid -= data->GetPlayerDollars();
    // The build belongs to the game state, not to this panel: closing the panel meanwhile must not
    // lose the payment.
    TimerSys::Instance()->AddTimer(
        data, [no = gateNo, paid, row = engine::Ref<GateItemGrid>(this)] { BuildANewGate(no, paid, row); },
        kBuildDelaySeconds * 1000.0f, TimeUnit::MilliSecond, 1);
}

// Static and given everything by value, so it can run when the row no longer exists.
void GateItemGrid::BuildANewGate(int gateNo, BigInteger paid, engine::Ref<GateItemGrid> row) {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    // Two panels can be open: the slot this payment was for may have been built meanwhile, and
    // the game state takes no seventh gate. The next free slot may cost more than was paid.
    if (data->GetNumOfGates() == gateNo && gateNo < GameDataMgr::kMaxGates) {
        // Reached only if the count still equals this number: with 3 gates built the free slot is
        // 3. Had another panel built it meanwhile, the count would be 4 and the money would go
        // back.
        data->BuildANewGate(true);
    } else {
        engine::Debug::Log("gate " + std::to_string(gateNo) + " already built: payment returned");
        // Nothing is handed back when the payment took nothing from the wallet.
        if (paid.Sign() > 0) data->AddPlayerDollars(paid);
    }
    // Runs after a build and after a refund alike, as in both cases the slot may now hold a gate.
    // The row is unfrozen last, once its buttons match the new state.
    if (GateItemGrid* r = row.get()) {
        r->RefreshGateState();
        r->frozen = false;
    }
}

} // namespace prison
