// The special line's panel: progress bar, produce and cool-down clocks, and its own closing.
#include "features/lines/PLinePanelSE.h"

#include <algorithm>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/lines/PLPanelMgr.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "lines/ProLineDetailsMgr.h"
#include "ui/PriceText.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Drives the special line's panel, which shows level progress as a bar and has a second clock for
// the cool-down. InitPanel runs every refresh once; after that the base class's purchase handlers
// call the overrides here, refreshing the values before the matching effect reads them back from
// the bar or the produce clock. Saving hangs on OnDestroy instead of the close button, so it also
// happens when the panel is taken down from elsewhere.
std::string LevelText(int shownLevel) {
    return Localization::Format(Localization::Get("ProductLine_publicTips_2"), shownLevel);
}

} // namespace

void PLinePanelSE::Awake() {
    PLineBasePanel::Awake();
    engine::Binder bind(this, templatePath());
    bind.Required("txt_start_GQ", "txt_start_GQ", txt_start_GQ)
        .Required("txt_end_mubiaoGQ", "txt_end_mubiaoGQ", txt_end_mubiaoGQ)
        .Required("txt_start_Sy", "txt_start_Sy", txt_start_Sy)
        .Required("txt_end_mubiaoSy", "txt_end_mubiaoSy", txt_end_mubiaoSy)
        .Required("slider_lv", "slider_lv", slider_lv)
        .Required("txt_cl_time", "txt_cl_time", txt_cl_time)
        .Required("img_cl_circle_filled", "img_cl_circle_filled", img_cl_circle_filled)
        .Required("txt_st_tip", "txt_st_tip", txt_st_tip)
        .Optional("go_fx_ui_SJ_clock1_full_lize", "go_fx_ui_SJ_clock1_full_lize", go_fx_ui_SJ_clock1_full_lize)
        .Optional("go_fx_ui_SJ_clock1_lize", "go_fx_ui_SJ_clock1_lize", go_fx_ui_SJ_clock1_lize)
        .Optional("go_fx_ui_SJ_clock2_full_lize", "go_fx_ui_SJ_clock2_full_lize", go_fx_ui_SJ_clock2_full_lize)
        .Optional("go_fx_ui_SJ_clock2_lize", "go_fx_ui_SJ_clock2_lize", go_fx_ui_SJ_clock2_lize);
}

void PLinePanelSE::OnDestroy() {
    // Each special panel writes both files as it goes, so closing several cached ones saves
    // several times. OnCloseButtonClicked relies on this and does no saving itself.
    PLineBasePanel::OnDestroy();
    panels::CloseTaskHand();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
}

void PLinePanelSE::InitPanel(int no, bool bcurshow) {
    // The shown flag goes only to the base class: no close-up is created for a special line, and
    // SwitchTo skips it for these lines too.
    PLineBasePanel::InitPanel(no, bcurshow);
    RefreshIncome();
    RefreshLvPanel();
    RefreshNumPanel();
    RefreshTimePanel();
    RefreshBotPanel();
    SetText(txt_st_tip, Localization::Get(lineNo == 2 ? "ProductLine_publicTips_4" : "ProductLine_publicTips_5"));
}

void PLinePanelSE::RefreshLvPanel() {
    const int next = ProductLineConfig::GetNextTargetLvOfLine(lineNo, lineLv);
    const int last = ProductLineConfig::GetLastTargetLvOfLine(lineNo, lineLv);
    // The left end names the current level, not the last milestone, although the bar's fill is
    // measured from that milestone.
    SetText(txt_start_GQ, LevelText(lineLv + 1));
    SetText(txt_end_mubiaoGQ, LevelText(next + 1));
    SetText(txt_start_Sy, MultiplierText(lineNo, lineLv));
    SetText(txt_end_mubiaoSy, MultiplierText(lineNo, next));
    // The floor keeps a sliver visible right after a milestone: a fill of 0 or 0.02 is shown as
    // 0.05, while 0.4 stays 0.4. Setting it without notification keeps the slider's change
    // listeners from running on a mere redraw.
    if (engine::Slider* bar = slider_lv.get()) bar->SetValueWithoutNotify(std::max(MilestoneFill(next, last), kMinBar));
    RefreshLvCommon(next, last);
}

void PLinePanelSE::RefreshTimePanel() {
    PLineBasePanel::RefreshTimePanel();
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    // Without the line data the ratio is 1, which leaves the table's time uncut. With a ratio of
    // 0.5, a cool-down of 20 seconds is shown as 10.
    const float cut = lines ? lines->GetPLProduceTimeCutRatio(lineNo) : 1.0f;
    const float seconds = ProductLineConfig::GetCoolTimeAccordingTimeLv(lineNo, timeLv) * cut;
    SetText(txt_cl_time, PriceText::General(seconds) + Localization::Get("BuildPanel_item2tips1"));
    // The cast keeps the fraction in the division. The clock shows the time level's share of the
    // maximum, not the running cool-down, and is full at maxTimeLv.
    if (engine::Image* clock = img_cl_circle_filled.get())
        clock->fillAmount = static_cast<float>(timeLv) / PLDataMgr::maxTimeLv;
}

void PLinePanelSE::PlayLvSjCircleEffect() {
    engine::GameObject* glow = go_fx_ui_SJ_circle_glow.get();
    const engine::Slider* bar = slider_lv.get();
    if (!glow || !bar) return;
    const engine::RectTransform* rect = engine::RectTransform::Of(bar->gameObject());
    // A zero maximum would divide by zero; in that case the glow restarts wherever it last stood.
    if (rect && bar->maxValue != 0.0f) {
        // The offset counts from the bar's middle: at a value of 0.25 out of 1 on a bar 400 wide,
        // (0.25 - 0.5) * 400 gives -100, a quarter of the way along. The value read here already
        // includes the kMinBar floor.
        const float x = (bar->value() / bar->maxValue - 0.5f) * rect->size().x;
        glow->transform()->setLocalPosition(engine::Vector3{x, 0, 0});
    }
    panels::RestartParticles(glow);
}

void PLinePanelSE::PlayStSjCircleEffect() {
    // At the last time level both clocks play their full effect and nothing is placed on the
    // circles.
    if (timeLv >= PLDataMgr::maxTimeLv) {
        panels::RestartButtonEffect(go_fx_ui_SJ_clock1_full_lize.get());
        panels::RestartButtonEffect(go_fx_ui_SJ_clock2_full_lize.get());
        return;
    }
    // Both effects follow the produce clock.
    const engine::Image* clock = img_st_circle_filled.get();
    const float fill = clock ? clock->fillAmount : 0.0f;
    PlaceOnCircle(go_fx_ui_SJ_clock1_lize.get(), fill, kClockRadius);
    PlaceOnCircle(go_fx_ui_SJ_clock2_lize.get(), fill, kClockRadius);
}

void PLinePanelSE::OnCloseButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    PLPanelMgr::getInstance()->DestroyAll();
    // SwitchTo does not remove the close-up when it moves to a special line, so one made for a
    // normal line may still be there.
    if (ProLineDetailsMgr* detail = ProLineDetailsMgr::Instance.get()) detail->DestoryDetail();
    engine::Debug::Log("lineNum=" + std::to_string(lineNum));
}

} // namespace prison
