// The upgrade panel of a special (batch) line "UI/PLinePanelSE": progress bar, two clocks, no close-up.
#pragma once

#include "features/lines/PLineBasePanel.h"

namespace engine {
class Slider;
}

namespace prison {

// On the root of "UI/PLinePanelSE" (tag "PLinePanel", Mid layer), for economy lines 2, 5, 8, 10.
// Beyond the shared widgets: "txt_start_GQ", "txt_end_mubiaoGQ", "txt_start_Sy",
// "txt_end_mubiaoSy", the bar "slider_lv", the cool-down "txt_cl_time" with its clock
// "img_cl_circle_filled", the tip "txt_st_tip", and the clock effects
// "go_fx_ui_SJ_clock1_full_lize", "go_fx_ui_SJ_clock1_lize", "go_fx_ui_SJ_clock2_full_lize",
// "go_fx_ui_SJ_clock2_lize". Unlike the normal panel, a hold rounds the level price and a tap
// truncates it; the bar never shows less than kMinBar; closing shows no interstitial; and
// whenever the panel is destroyed it hides the task pointer and writes both save files.
class PLinePanelSE : public PLineBasePanel {
public:
    static constexpr float kMinBar = 0.05f;

    engine::Ref<engine::Text> txt_start_GQ, txt_end_mubiaoGQ, txt_start_Sy, txt_end_mubiaoSy;
    engine::Ref<engine::Text> txt_cl_time, txt_st_tip;
    engine::Ref<engine::Slider> slider_lv;
    engine::Ref<engine::Image> img_cl_circle_filled;
    engine::Ref<engine::GameObject> go_fx_ui_SJ_clock1_full_lize, go_fx_ui_SJ_clock1_lize;
    engine::Ref<engine::GameObject> go_fx_ui_SJ_clock2_full_lize, go_fx_ui_SJ_clock2_lize;

    void Awake() override;
    void OnDestroy() override;

    void InitPanel(int no, bool bcurshow) override;
    void RefreshLvPanel() override;
    void RefreshTimePanel() override;
    void PlayLvSjCircleEffect() override;
    void PlayStSjCircleEffect() override;
    void OnCloseButtonClicked() override;

protected:
    const char* templatePath() const override { return "UI/PLinePanelSE"; }
    bool roundsOnTap() const override { return false; }
    const char* workstationTargetKey() const override { return "ProductLine_publicTips_2"; }
};

} // namespace prison
