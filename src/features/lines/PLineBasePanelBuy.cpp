// The line panels' purchases by tap and by hold, the tabs and the arrows.
#include "features/lines/PLineBasePanel.h"

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "features/lines/PLPanelMgr.h"
#include "framework/services/AudioMgr.h"
#include "lines/ProLineDetailsMgr.h"
#include "ui/InterFaceClick.h"
#include "ui/PriceText.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

void Pay(const BigInteger& amount) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(-amount);
}

bool Usable(const engine::Ref<engine::GameObject>& go, const engine::Ref<engine::Button>& button) {
    const engine::GameObject* g = go.get();
    const engine::Button* b = button.get();
    return g && b && g->activeInHierarchy() && b->interactable;
}

} // namespace

bool PLineBasePanel::LvButtonEnabled() const { return Usable(go_lv_BtnSJ, btnLv_); }
bool PLineBasePanel::StButtonEnabled() const { return Usable(go_st_BtnSJ, btnSt_); }

void PLineBasePanel::Btn_Lv_SJ_Invoke() {
    if (!LvButtonEnabled()) return;
    panels::RestartButtonEffect(go_lv_sj_circle_light.get());
    OnLvUpgradeButtonClicked();
}

void PLineBasePanel::OnLvUpgradeButtonClicked() {
    const BigInteger charge = LevelCharge(costLv, roundsOnTap());
    // The button's state guards the button only; the tutorial's copy comes straight here.
    if (!WalletCovers(costLv)) return;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    ++lineLv;
    Pay(charge);
    EventCenter::Send<EventDefine::PLLineLvUp>(lineNo, lineLv);
    RefreshIncome();
    RefreshLvPanel();
    RefreshNumPanel();
    PlayLvSjCircleEffect();
    AfterLevelBought();
}

bool PLineBasePanel::ThrottledFlash(engine::GameObject* flash) {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - lastTriggerTime <= kEffectThrottleSeconds) return false;
    panels::RestartButtonEffect(flash);
    lastTriggerTime = now;
    return true;
}

void PLineBasePanel::Btn_Lv_SJ_Invoke_Press() {
    if (!LvButtonEnabled()) return;
    if (ThrottledFlash(go_lv_sj_circle_light.get())) OnLvUpgradeButtonLongPressIntervel();
    OnLvUpgradeButtonLongPress();
}

void PLineBasePanel::OnLvUpgradeButtonLongPressIntervel() {
    PlayLvSjCircleEffect();
    RefreshIncome();
    RefreshNumPanel();
}

void PLineBasePanel::OnLvUpgradeButtonLongPress() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    ++lineLv;
    EventCenter::Send<EventDefine::PLLineLvUp>(lineNo, lineLv);
    Pay(LevelCharge(costLv, !roundsOnTap()));
    RefreshLvPanel(); // re-prices and re-checks the button: the hold stops paying once money runs short
    AfterLevelBought();
}

void PLineBasePanel::Btn_Lv_SJ_PressUp() {
    RefreshIncome();
    RefreshNumPanel();
}

void PLineBasePanel::Btn_St_SJ_Invoke() {
    if (!StButtonEnabled()) return;
    panels::RestartButtonEffect(go_st_sj_circle_light.get());
    OnStUpgradeButtonClicked();
}

void PLineBasePanel::Btn_St_SJ_Invoke_Press() {
    if (!StButtonEnabled()) return;
    ThrottledFlash(go_st_sj_circle_light.get());
    OnStUpgradeButtonClicked();
}

void PLineBasePanel::OnStUpgradeButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    ++timeLv;
    Pay(PriceText::Amount(costSt));
    EventCenter::Send<EventDefine::PLTimeLvUp>(lineNo, timeLv);
    RefreshIncome();
    RefreshTimePanel();
    PlayStSjCircleEffect();
}

void PLineBasePanel::OnSlAddButtonClicked() {
    AudioMgr::getInstance()->PlaySound("addEquip");
    panels::RestartButtonEffect(go_sl_sj_circle_light.get());
    ++lineNum;
    Pay(PriceText::Amount(costSl));
    EventCenter::Send<EventDefine::PLNumAdd>(lineNo);
    AfterWorkstationAdded();
    RefreshIncome();
    RefreshNumPanel();
    panels::RestartParticles(go_fx_ui_SJ_sz_circle_light.get());
    // The press that bought is still being delivered to the button's other handlers: the
    // allowance offer hears it only from the next frame on, so a purchase that leaves the
    // wallet short of the next price does not open the offer as well.
    if (InterFaceClick* click = slClick_.get(); click && click->enabled()) {
        click->setEnabled(false);
        Invoke([this] { RefreshSlBtn(); }, 0.0f);
    }
}

void PLineBasePanel::OnPLTabButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    Show(go_ptTab, true);
    Show(go_yjTab, false);
}

void PLineBasePanel::OnYJTabButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    Show(go_ptTab, false);
    Show(go_yjTab, true);
}

void PLineBasePanel::SwitchTo(int step) {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    const int target = lineNo + step;
    if (target < 0 || target > PLDataMgr::maxLineNo) return;
    PLPanelMgr* mgr = PLPanelMgr::getInstance();
    // A neighbour that died meanwhile is made again rather than switched to as nothing.
    if (!mgr->IsCached(target) && PLPanelMgr::IsBuilt(target)) mgr->PreCreatePanel(target);
    PLineBasePanel* next = mgr->Find(target);
    if (!next) return;
    next->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
    if (!ProductLineConfig::IsSpecialLine(target))
        if (ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get()) {
            const PLDataMgr* lines = PLDataMgr::Instance.get();
            detail->CreateDetail(target, lines ? lines->GetLvOfLine(target) : next->lineLv);
        }
    mgr->PreCreateIfBuilt(target + step);
}

} // namespace prison
