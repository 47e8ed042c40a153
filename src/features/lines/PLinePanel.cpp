// The normal line's panel: milestone ring, clock, close-up, tutorial hooks and the closing of all cached panels.
#include "features/lines/PLinePanel.h"

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/lines/PLPanelMgr.h"
#include "features/lines/PLYongJiuPanel.h"
#include "features/lines/PLineGuideHooks.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "lines/ProLineDetailsMgr.h"
#include "ui/panels/PanelParts.h"
#include "world/characters/SqpathManager.h"

namespace prison {
// Drives the normal line's panel: it binds the widgets, fills them for one line, plays the
// purchase effects and closes the cached panels. InitPanel fills everything once, and afterwards
// the base class's purchase handlers call the overrides here. RefreshLvPanel leaves the ring's
// fill in ringFill_, which PlayLvSjCircleEffect reads, so a refresh must come before the effect.
// Closing by the button passes through OnCloseButtonClicked into ClosePanel, which also writes the
// save files.
void PLinePanel::Awake() {
    PLineBasePanel::Awake();
    engine::Binder bind(this, templatePath());
    bind.Required("txt_curlv", "txt_curlv", txt_curlv)
        .Required("txt_lv_mubiaoGQ", "txt_lv_mubiaoGQ", txt_lv_mubiaoGQ)
        .Required("txt_lv_mubiaoSY", "txt_lv_mubiaoSY", txt_lv_mubiaoSY)
        .Required("img_lv_circle_filled", "img_lv_circle_filled", img_lv_circle_filled)
        .Optional("go_fx_ui_SJ_circle_full_lizi", "go_fx_ui_SJ_circle_full_lizi", go_fx_ui_SJ_circle_full_lizi)
        .Optional("go_fx_ui_SJ_clock_full_lize", "go_fx_ui_SJ_clock_full_lize", go_fx_ui_SJ_clock_full_lize)
        .Optional("go_fx_ui_SJ_clock_lize", "go_fx_ui_SJ_clock_lize", go_fx_ui_SJ_clock_lize);
}

void PLinePanel::InitPanel(int no, bool bcurshow) {
    PLineBasePanel::InitPanel(no, bcurshow);
    // Only the panel being shown asks for the close-up here. A panel filled in advance gets its
    // close-up from SwitchTo once an arrow brings it up.
    if (bcurshow)
        if (ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get()) detail->CreateDetail(lineNo, lineLv);
    RefreshIncome();
    RefreshLvPanel();
    RefreshNumPanel();
    RefreshTimePanel();
    RefreshBotPanel();
    if (lineNo != 0) return;
    // The first line is the tutorial's: its level-up step moves on, or the permanent-effect
    // guide hands over to its second step (also when this panel is only pre-created).
    if (engine::GameObject* step = engine::GameObject::FindWithTag("GuidePLineUpgrade")) {
        // A tagged object without the component does nothing further: the permanent-effect guide
        // takes over only when no object carries the tag.
        if (auto* guide = step->GetComponent<PLineUpgradeGuide>()) guide->OnGotoSjStage();
    } else {
        panels::HandOverGuide("GuidePermanent1", "Guide/GuidePermanent2");
    }
}

void PLinePanel::RefreshLvPanel() {
    const int next = ProductLineConfig::GetNextTargetLvOfLine(lineNo, lineLv);
    const int last = ProductLineConfig::GetLastTargetLvOfLine(lineNo, lineLv);
    // Levels are shown one higher than stored: a stored target of 24 reads 25, and a lineLv of 0
    // reads 1.
    SetText(txt_lv_mubiaoGQ, Localization::Format(Localization::Get("ProductLine_publicTips_2"), next + 1));
    SetText(txt_lv_mubiaoSY, MultiplierText(lineNo, next) + Localization::Get("PLinePanel_name6"));
    SetText(txt_curlv, std::to_string(lineLv + 1));
    // Stored even when the ring image is missing, because the glow is placed from this value and
    // not from the image.
    ringFill_ = MilestoneFill(next, last);
    if (engine::Image* ring = img_lv_circle_filled.get()) ring->fillAmount = ringFill_;
    RefreshLvCommon(next, last);
}

void PLinePanel::PlayLvSjCircleEffect() {
    // Only an exact zero counts; a barely filled ring still gets the travelling glow. A tap
    // refreshes the level before playing this, while a hold plays it before raising the level and
    // so uses the fill of the previous refresh.
    if (ringFill_ == 0.0f) {
        // A milestone was just reached.
        AudioMgr::getInstance()->PlaySound("promtRegion");
        panels::RestartButtonEffect(go_fx_ui_SJ_circle_full_lizi.get());
        return;
    }
    PlaceOnCircle(go_fx_ui_SJ_circle_glow.get(), ringFill_, kRingRadius);
}

void PLinePanel::PlayStSjCircleEffect() {
    if (timeLv >= PLDataMgr::maxTimeLv) {
        panels::RestartButtonEffect(go_fx_ui_SJ_clock_full_lize.get());
        return;
    }
    // The fill is read off the clock image, so RefreshTimePanel has to run first, as
    // OnStUpgradeButtonClicked does. Without the image the effect is placed for a fill of 0.
    const engine::Image* clock = img_st_circle_filled.get();
    PlaceOnCircle(go_fx_ui_SJ_clock_lize.get(), clock ? clock->fillAmount : 0.0f, kClockRadius);
}

void PLinePanel::AfterLevelBought() {
    // Both the tap and the hold raise lineLv before calling this, so the close-up is handed the
    // new level.
    if (ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get()) detail->UpgradeDetail(lineNo, lineLv);
}

void PLinePanel::AfterWorkstationAdded() { SqpathManager::Instance()->CheckWorkLineSave(lineNo); }

void PLinePanel::OnCloseButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // The hand is stopped before ClosePanel takes the panels down. If the tab or its component is
    // not found, the panel simply closes.
    if (isInYJGuide)
        if (engine::GameObject* tab = engine::GameObject::FindWithTag("PLingYongjiuTab"))
            if (auto* permanent = tab->GetComponent<PLYongJiuPanel>()) permanent->StopHand();
    ClosePanel();
}

void PLinePanel::ClosePanel() {
    MyMetaVelm::Get().TryInterstitialOnClose();
    // This panel can be among those destroyed, so the steps after this use only the managers and
    // none of its members.
    PLPanelMgr::getInstance()->DestroyAll();
    if (ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get()) detail->DestoryDetail();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
    panels::CloseTaskHand();
}

} // namespace prison
