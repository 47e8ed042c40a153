// The cell-block panel: level, occupancy, the crowding tip and the guarded upgrade.
#include "ui/panels/CeilPanel.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "data/tables/JailCellConfig.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "ui/MainPanel.h"
#include "ui/PriceText.h"
#include "ui/panels/PanelParts.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

// Shows the cell level, the occupancy and the price of the next level, and sells that level. Awake
// binds the widgets and subscribes to wallet, prisoner-count and queue events, and Start draws the
// panel through RefreshPanel. After that an event redraws just the part it concerns, while an
// upgrade pays, raises the level in GameDataMgr and redraws everything. The level is read anew
// from GameDataMgr each time; maxRs and costLv hold the figures last looked up for it.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

// Levels count from 0 and the texts add 1. Without game state the panel draws as level 0.
int CellLevel() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    return data ? data->GetLvOfCeil() : 0;
}

// The highest level, also counted from 0, hence the count less one when there is no game state.
int TopCellLevel() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    return data ? data->maxCeilLv : JailCellConfig::kCellLevelCount - 1;
}

// The HUD's alarm is up for prisoners waiting for a cell.
bool CellQueueAlarm() {
    // The panel hears queue events only from Awake on, so a queue that was already too long is
    // read off the HUD. Reason 2 is the same value that OnPrisonerLineUpThanCount tests.
    const MainPanel* hud = MainPanel::Instance.get();
    const engine::GameObject* alarm = hud ? hud->AlarmIcon.get() : nullptr;
    return alarm && alarm->activeInHierarchy() && hud->lineUpReason == 2;
}

} // namespace

void CeilPanel::ReadTemplateProperties(CeilPanel& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_btn_en", c.sprs_btn_en);
    engine::ReadProperty(p, "sprs_btn_dn", c.sprs_btn_dn);
}

void CeilPanel::Awake() {
    engine::Binder bind(this, "UI/CeilPanel");
    bind.Required("slider_lv", "slider_lv", slider_lv)
        .Required("txt_ceilLv", "txt_ceilLv", txt_ceilLv)
        .Required("txt_slotCeiLv", "txt_slotCeiLv", txt_slotCeiLv)
        .Required("txt_renshu", "txt_renshu", txt_renshu)
        .Required("txt_costLv", "txt_costLv", txt_costLv)
        .Required("go_sj_complete", "go_sj_complete", go_sj_complete)
        .Required("Tip", "Tip", Tip)
        .Required("btn_close", "btn_close", close_)
        .Optional("go_lv_sj_circle_light", "go_lv_sj_circle_light", go_lv_sj_circle_light)
        .Optional("go_fx_ui_SJ_circle_glow", "go_fx_ui_SJ_circle_glow", go_fx_ui_SJ_circle_glow);
    // The button is searched for under "Ceil" rather than from the panel's root; its Button and
    // Image are then taken from that one object.
    if (engine::GameObject* ceil = engine::Binder::FindChild(gameObject(), "Ceil"))
        go_btnsj = engine::Ref<engine::GameObject>(engine::Binder::FindChild(ceil, "btn_sj"));
    if (engine::GameObject* b = go_btnsj.get()) {
        btnSj_ = engine::Ref<engine::Button>(b->GetComponent<engine::Button>());
        imgSj_ = engine::Ref<engine::Image>(b->GetComponent<engine::Image>());
    }
    if (!btnSj_) engine::Debug::LogError("CeilPanel: no upgrade button Ceil/btn_sj");
    // The listeners hold a Ref and test it on each call, so a click that arrives after the panel
    // is gone does nothing.
    engine::Ref<CeilPanel> self(this);
    if (engine::Button* b = btnSj_.get())
        b->AddListener([self] {
            if (CeilPanel* panel = self.get()) panel->OnLvUpgradeButtonClicked();
        });
    if (engine::Button* b = close_.get())
        b->AddListener([self] {
            if (CeilPanel* panel = self.get()) panel->OnCloseButtonClicked();
        });
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &CeilPanel::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::CellPrisonerCountChange>(this, &CeilPanel::OnCellPrisonerCountChange);
    subscriptions_.Listen<EventDefine::PrisonerLineUpThanCount>(this, &CeilPanel::OnPrisonerLineUpThanCount);
    subscriptions_.Listen<EventDefine::PrisonerLineUpNotThanCount>(this, &CeilPanel::OnPrisonerLineUpNotThanCount);
}

void CeilPanel::Start() {
    if (engine::GameObject* tip = Tip.get())
        if (engine::GameObject* text = engine::Binder::FindChild(tip, "Text"))
            if (auto* t = text->GetComponent<engine::Text>()) t->setText(Localization::Get("CeilPanel_name6"));
    panels::ShowBanner();
    // The crowding guide is removed only when HandOverGuide returns false.
    if (!panels::HandOverGuide("GuideCeilUpgrade1", "Guide/GuideCeilUpgrade2")) panels::RemoveGuide("GuideCeilCrowed");
    RefreshPanel();
}

void CeilPanel::OnDestroy() { subscriptions_.Clear(); }

// Redraws everything from the current level. Start and the upgrade call it; the event handlers use
// the narrower refreshes.
void CeilPanel::RefreshPanel() {
    const int a = CellLevel();
    // The bar runs three ahead of the stored level: level 0 sets 3 and level 5 sets 8, while the
    // text beside it reads 1 and 6.
    if (engine::Slider* bar = slider_lv.get()) bar->SetValueWithoutNotify(static_cast<float>(a + 3));
    SetText(txt_ceilLv,
            Localization::Get("BuildPanel_name10") + std::to_string(a + 1) + "/" + std::to_string(kShownLevels));
    SetText(txt_slotCeiLv, std::to_string(a + 1));
    const auto& capacity = JailCellConfig::maxPrisonerNum();
    // A level outside the table gives capacity 0. This has to be set before ShowOccupancy, which
    // prints maxRs.
    maxRs = a >= 0 && a < static_cast<int>(capacity.size()) ? capacity[static_cast<size_t>(a)] : 0;
    ShowOccupancy();
    RefreshBtnSj();
    // The tip is only ever switched on here; hiding it is left to OnPrisonerLineUpNotThanCount.
    if (CellQueueAlarm()) Show(Tip, true);
}

void CeilPanel::ShowOccupancy() {
    const PrisonerMgr* pm = PrisonerMgr::Instance.get();
    SetText(txt_renshu, std::to_string(pm ? pm->CurrNum() : 0) + "/" + std::to_string(maxRs));
}

void CeilPanel::RefreshBtnSj() {
    const int a = CellLevel();
    // With a top level of 31, level 30 still shows a price and level 31 shows the completed mark.
    // The early return leaves costLv at the last price.
    if (a > TopCellLevel() - 1) {
        Show(go_btnsj, false);
        Show(go_sj_complete, true);
        return;
    }
    Show(go_btnsj, true);
    Show(go_sj_complete, false);
    const auto& prices = JailCellConfig::upgradeCost();
    // Entry a is the price of leaving level a, so level 0 pays the first entry.
    costLv = a >= 0 && a < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(a)] : 0.0;
    SetText(txt_costLv, PriceText::Format(costLv));
    panels::SetPurchaseButton(btnSj_.get(), imgSj_.get(), sprs_btn_en, sprs_btn_dn, !PriceText::WalletBelow(costLv));
}

// Any change of money can move the wallet across the price, so the button's state is worked out
// again.
void CeilPanel::OnPlayerDollarsChange(const BigInteger&) { RefreshBtnSj(); }

void CeilPanel::OnCellPrisonerCountChange(int /*count*/) { ShowOccupancy(); }

void CeilPanel::OnPrisonerLineUpThanCount(int reason) {
    if (reason == 2) Show(Tip, true);
}

void CeilPanel::OnPrisonerLineUpNotThanCount() { Show(Tip, false); }

void CeilPanel::OnLvUpgradeButtonClicked() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    // The button's state guards only the button itself; the tutorial's copy comes straight here.
    const int a = data->GetLvOfCeil();
    const auto& prices = JailCellConfig::upgradeCost();
    // The index is checked before the price is read, and the price is read anew instead of
    // trusting costLv from the last redraw. All checks come before the payment, so a refused call
    // changes nothing.
    if (a >= data->maxCeilLv || a < 0 || a >= static_cast<int>(prices.size())) return;
    costLv = prices[static_cast<size_t>(a)];
    if (PriceText::WalletBelow(costLv)) return;
    AudioMgr::getInstance()->PlaySound("addEquip");
    panels::RestartButtonEffect(go_lv_sj_circle_light.get());
    PriceText::Pay(costLv);
    data->JailCeilUpgrade();
    // The wallet event redraws just the button; level, bar and capacity need this full pass once
    // the new level is stored.
    RefreshPanel();
    if (engine::GameObject* glow = go_fx_ui_SJ_circle_glow.get()) {
        // Read after RefreshPanel, so the glow lands at the end of the bar's new fill.
        engine::Slider* bar = slider_lv.get();
        const engine::RectTransform* rect = bar ? engine::RectTransform::Of(bar->gameObject()) : nullptr;
        if (bar && rect && bar->maxValue != 0.0f) {
            // Offset from the middle of the bar: value 10 of 40 on a bar 400 wide gives (0.25 -
            // 0.5) * 400 = -100, and a half-full bar gives 0.
            const float x = (bar->value() / bar->maxValue - 0.5f) * rect->size().x;
            glow->transform()->setLocalPosition(engine::Vector3{x, 0, 0});
        }
        panels::RestartParticles(glow);
    }
    // Sent last, when level, wallet and panel already agree, so listeners that read them get the
    // new state.
    EventCenter::Send<EventDefine::LanguageSettingChange>();
}

void CeilPanel::OnCloseButtonClicked() { panels::ClosePanel(this); }

} // namespace prison
