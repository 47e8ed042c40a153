// The upgrade panel of a normal line "UI/PLinePanel": milestone ring, close-up, the tutorial's first-line hooks.
#pragma once

#include "features/lines/PLineBasePanel.h"

namespace prison {

// On the root of "UI/PLinePanel" (tag "PLinePanel", Mid layer), for economy lines 0, 1, 3, 4, 6,
// 7, 9. Beyond the shared widgets: "txt_curlv", the milestone ring "img_lv_circle_filled",
// "txt_lv_mubiaoGQ", "txt_lv_mubiaoSY", and the effects "go_fx_ui_SJ_circle_full_lizi",
// "go_fx_ui_SJ_clock_full_lize", "go_fx_ui_SJ_clock_lize". While shown, the close-up
// (ProLineDetailsMgr) shows the line at its level.
class PLinePanel : public PLineBasePanel {
public:
    static constexpr float kRingRadius = 158.0f; // the level ring's glow runs on this circle

    bool isInYJGuide = false; // the permanent-effect tutorial runs on this panel

    engine::Ref<engine::Text> txt_curlv, txt_lv_mubiaoGQ, txt_lv_mubiaoSY;
    engine::Ref<engine::Image> img_lv_circle_filled;
    engine::Ref<engine::GameObject> go_fx_ui_SJ_circle_full_lizi, go_fx_ui_SJ_clock_full_lize, go_fx_ui_SJ_clock_lize;

    void Awake() override;

    void InitPanel(int no, bool bcurshow) override;
    void RefreshLvPanel() override;
    void PlayLvSjCircleEffect() override;
    void PlayStSjCircleEffect() override;
    void OnCloseButtonClicked() override;
    // Closes every cached line panel, whichever it is called on: the interstitial gets its chance,
    // the panels go, the close-up goes, both save files are written and the task pointer hides.
    void ClosePanel();

protected:
    const char* templatePath() const override { return "UI/PLinePanel"; }
    bool roundsOnTap() const override { return true; }
    const char* workstationTargetKey() const override { return "ProductLine_publicTips_1"; }
    void AfterLevelBought() override;
    void AfterWorkstationAdded() override;

private:
    float ringFill_ = 0; // the ring's fill as last refreshed
};

} // namespace prison
