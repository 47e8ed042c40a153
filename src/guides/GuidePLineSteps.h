// Tutorial steps 6 and 7: build the first production line and wait for its first cycle; raise its level nine times.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/lines/PLineGuideHooks.h"
#include "guides/GuideStep.h"

namespace engine {
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class FaCenter;
class Prisoner;

// "Guide/GuidePLineBuild" (System), opened by the cell step's close copy. The camera flies back to
// the first prisoner, who is sent to a workplace; once he is in position the player opens the jail
// centre through a copy of the HUD's line-building icon, builds line 0 through a copy of the first
// row's build button and closes the centre through a copy of its close button; the step then
// waits for line 0's first finished work cycle and opens "Guide/GuidePLineUpgrade".
// Widgets: the kit's, "img_build" ("builds"), "txt_forFree", "go_clickicon" holding
// "tr_img_icon" and "tr_hand", "go_jianzao" holding "hi_btn_jz" ("tr_hand_jz") and
// "hi_btn_close" ("tr_hand_close").
class GuidePLineBuild : public GuideStep {
public:
    static void ReadTemplateProperties(GuidePLineBuild& g, const nlohmann::json& p, const engine::TemplateContext&);
    static constexpr engine::Vector3 kLinePoint{141.3f, 122.4f, 121.37f};

    std::vector<std::string> builds;
    engine::Ref<engine::Image> img_build;
    engine::Ref<engine::Text> txt_forFree;
    engine::Ref<engine::GameObject> go_clickicon, tr_img_icon, tr_img_chanxian, go_jianzao;
    engine::Ref<engine::GameObject> lo_btn_jz, hi_btn_jz, tr_hand_jz, lo_btn_close, hi_btn_close, tr_hand_close;
    engine::Ref<engine::GameObject> jailCenter;
    engine::Ref<FaCenter> fa_tab;
    int wenanstage = 0;
    bool bcompleteProduce = false;
    bool inPosition = false; // the first prisoner has been counted in position
    engine::RoutineHandle IEtor;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnFirstPrisonerArrivePosition();
    void OnFirstStartWork() {}
    void OnFirstFinishWork() { bcompleteProduce = true; }
    void OnButtonContinueClicked();
    void OnScreenTouched();
    void OnChanxianButtonClicked();
    void OnJzButtonClicked();
    void OnCloseButtonClosed();
    void GotoNextGuide();
    void killAllTweens() override;

private:
    void afterFlightBack();
    void onLineBuilt(int lineNo);
    engine::Routine waitForFirstCycle();
    engine::Ref<Prisoner> handedOn_;
};

// "Guide/GuidePLineUpgrade" (System): "GuidePanel1_tips13", then the hole over line 0 for a tap
// in the scene; in line 0's panel (OnGotoSjStage) "GuidePanel1_tips14", then a copy of the level
// button (click or long press, every repeat a press) until nine presses, then a copy of the close
// button. Widgets: the kit's, "img_shengji" ("spr_shenji"), "go_clickArea", "go_shenji" holding
// "hi_btn_jz" (a ButtonExtension; "tr_hand_sj", "txt_forCost", "txt_longpressTip") and
// "hi_btn_close" ("tr_hand_close").
class GuidePLineUpgrade : public GuideStep, public PLineUpgradeGuide {
public:
    static void ReadTemplateProperties(GuidePLineUpgrade& g, const nlohmann::json& p, const engine::TemplateContext&);
    static constexpr int kPresses = 9;

    std::vector<std::string> spr_shenji;
    engine::Ref<engine::Image> img_shengji;
    engine::Ref<engine::GameObject> go_clickArea, go_shenji, lo_btn_jz, hi_btn_jz, tr_hand_sj;
    engine::Ref<engine::GameObject> lo_btn_close, hi_btn_close, tr_hand_close, PLinePanel;
    engine::Ref<engine::Text> txt_forCost;
    int wenanstage = 0;
    int clickTims = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnGotoSjStage() override;
    void OnButtonContinueClicked();
    void OnScreenTouched();
    void OnSjButtonClicked();
    void Btn_St_SJ_Invoke_Press() { OnSjButtonClicked(); }
    void OnCloseButtonClosed();
    void killAllTweens() override;

private:
    void gotoSjStage();
    static engine::GameObject* shownLinePanel(); // line 0's panel, shown
    void mirrorCost();
    engine::Tween pulse_;
};

} // namespace prison
