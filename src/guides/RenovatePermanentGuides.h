// The feature guides of renovation (R1, R2) and of a line's permanent effects (P1, P2).
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "guides/GuideStep.h"

namespace engine {
class Text;
}

namespace prison {

// "Guide/GuideRenovate1" (Mid), opened once by the money trigger: three talk lines (automatic
// continue 10 s, then 12 s, none on the third), then the copy "tr_img_icon" of the HUD's
// renovation button (with the HUD's red dot) and a punching hand. Its tap opens the renovation
// panel and the second step. Scene taps stay blocked (bInGuideUIStage) until the renovation
// reloads the scene; a guide that goes before any renovation has begun unblocks them.
class GuideRenovate1 : public GuideStep {
public:
    int stage = 1;
    engine::Ref<engine::GameObject> tr_img_icon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnButtonContinueClicked();
    void OnScreenTouched();
    void CheckGotoNextStage();
    void GotoNextStage();
    void OnRenovateIconClicked();

private:
    bool handedOver_ = false;
};

// "Guide/GuideRenovate2" (Mid), over the renovation panel: page 1 shown, "本次免费", talk
// "GuidePanel2_tips4"; the continue (or 10 s after the start) shows the copy "hi_btn_jz" over page
// 1's "btn_jz" and hides the talk box; the copy runs page 1's keep-lines renovation without a video.
class GuideRenovate2 : public GuideStep {
public:
    static constexpr float kAutoContinueSeconds = 10.0f;

    engine::Ref<engine::GameObject> panel, hi_btn_jz, lo_btn_jz, tr_hand_jz;
    engine::Ref<engine::Text> txt_cost;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnButtonContinueClicked();
    void OnJzButtonClicked();

private:
    bool shown_ = false;
    bool renovating_ = false;
};

// "Guide/GuidePermanent1" (Mid), opened once when the task list closes with more than 4
// diamonds: the camera flies to the first line, then the hole over it and a punching hand; line 0's
// panel takes the step over. bInNonForceGuideStage is raised while it lives.
class GuidePermanent1 : public GuideStep {
public:
    void Start() override;
    void OnDestroy() override;
};

// "Guide/GuidePermanent2" (System), opened by line 0's panel: "GuidePanel1_tips6" and the copy
// "tr_img_icon" of the permanent-effects tab button (tag "PLineYongjiu"); its tap switches line 0's
// panel to that tab, whose own hand finishes the guide.
class GuidePermanent2 : public GuideStep {
public:
    engine::Ref<engine::Text> txt_permanent;
    engine::Ref<engine::GameObject> tr_img_icon, tr_img_yongjiu;

    void Awake() override;
    void Start() override;
    void OnYongjiuButtonClicked();
};

} // namespace prison
