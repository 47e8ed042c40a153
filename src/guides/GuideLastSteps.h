// Tutorial steps 8 to 13 (vending machine, security level, task bar) and the first-release guide.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guides/GuideCopyStep.h"
#include "guides/GuideStep.h"

namespace engine {
class Text;
class Transform;
class TemplateContext;
} // namespace engine

namespace prison {

class JaCenter;

// "Guide/GuideVendingMachine1" (System): one-off money at the first machine, "GuidePanel2_tips13",
// the flight to the machine; continues on the button, a touch once it shows, or after 10 s, to
// "Guide/GuideVendingMachine2". Its touch catcher covers the screen.
class GuideVendingMachine1 : public GuideStep {
public:
    static constexpr engine::Vector3 kPoint{135.1f, 122.4f, 113.7f};
    void Start() override;
    void OnButtonContinueClicked();
    void OnScreenTouched();
};

// "Guide/GuideVendingMachine2" (System): the 200 by 350 hole over the machine; the machine, tapped
// while it holds money, removes the step. No close button in the template (it would end the chain).
class GuideVendingMachine2 : public GuideStep {
public:
    void Start() override;
    void OnDestroy() override;
    void OnCloseButtonClicked();
};

// "Guide/GuideSafetyLevel1" (System): the flight to the jail-centre building, "GuidePanel2_tips5";
// continues (no sound) to "Guide/GuideSafetyLevel2".
class GuideSafetyLevel1 : public GuideStep {
public:
    static constexpr engine::Vector3 kPoint{181.6f, 122.4f, 98.47f};
    void Start() override;
    void OnButtonContinueClicked();
    void OnScreenTouched();
};

// "Guide/GuideSafetyLevel2" (System): the 400 by 300 hole over the building tagged "RoomYinXiao",
// the bobbing "finger" 300 below; the jail centre, opened on its security tab, takes it over.
class GuideSafetyLevel2 : public GuideStep {
public:
    engine::Ref<engine::GameObject> finger;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// "Guide/GuideSafetyLevel3" (System): copies of the security tab's upgrade button ("hi_btn_jz")
// and of the centre's close button; the close opens "Guide/GuideSafetyLevel4".
class GuideSafetyLevel3 : public GuideCopyStep {
public:
    static void ReadTemplateProperties(GuideSafetyLevel3& g, const nlohmann::json& p, const engine::TemplateContext&);
    GuideSafetyLevel3() : GuideCopyStep("jz") {}

    engine::Ref<engine::GameObject> jailCenter;
    engine::Ref<JaCenter> ja_tab;

    void Start() override;
    void OnSjButtonClicked() override;
    void OnCloseButtonClosed() override;
};

// "Guide/GuideSafetyLevel4" (System), the chain's end: the flight, 0.5 s later the HUD's bottom
// icons and layer 1 (a copy "taskBtn" and the hole "mask" over the task bar's "bg", the bobbing
// "finger", following the bar while it moves), then layer 2 with "closeBtn", which completes the
// tutorial. "maskBG" is the plain shade of the times without a hole.
class GuideSafetyLevel4 : public GuideStep {
public:
    static constexpr engine::Vector3 kPoint{141.3f, 122.4f, 121.37f};
    static constexpr engine::Vector2 kBarSize{400.0f, 250.0f};

    engine::Ref<engine::GameObject> layer_1, layer_2, taskBtn, closeBtn, finger, maskBG;
    engine::Ref<engine::Text> txt_start, txt_warden_1, txt_start_1, txt_jieshao_1;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OpenPanel_1();
    void SetPos();
    void SetDoTween();
    void taskBtnOnClick();
    void OnButtonContinueClicked();

private:
    engine::GameObject* bar() const;
};

// "Guide/GuideReleasePrison" (Mid), once per new game: the flight, the camera following the first
// released prisoner, 1 s later "GuidePanel1_tips26" (pause 2 s, automatic continue 6 s).
class GuideReleasePrison : public GuideStep {
public:
    static constexpr engine::Vector3 kPoint{158.0f, 122.4f, 128.4f};
    engine::Ref<engine::Transform> tr_prisoner;

    void Start() override;
    void OnDestroy() override;
    void Init(engine::Transform* prisoner) override;
    void AfterInit();
    void OnButtonContinueClicked();
    void OnScreenTouched();
};

} // namespace prison
