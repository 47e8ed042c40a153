// The jail centre's security-level and activities tab.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// On the centre's `ja_tab` (tag "JaTab"). Widgets by child name: the upgrade button
// "btn_sjanquan" (`upgradeButton`), "go_up_complete", the level bar "slider", "txt_lv", "txt_cost",
// "txt_sudu"; the activity icons "acIcon1".."acIcon4" (buttons whose image shows the selection),
// "txt_acName", "txt_acPromt", "txt_totalTime", "txt_acCost", the start button "btn_huodong"
// (`doActivityButton`), "leftTimeGO" with "txt_leftTime", the badge "Image_jihuo" with its child
// "Text", the hint "tr_tip", "txt_activityTip"; effects "go_jail_sj_circle_light",
// "go_huodong_sj_circle_light", "go_fx_ui_SJ_circle_glow", "go_fx_ui_SJ_circle_prison".
// Properties: "sprs_btn_en", "sprs_btn_dn", "sprs_btn_jx_en", "sprs_btn_jx_dn".
class JaCenter : public engine::Component {
public:
    static void ReadTemplateProperties(JaCenter& j, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr int kActivityCount = 4;
    static constexpr float kStartDelay = 0.3f;
    static constexpr float kCountdownStep = 0.5f;
    static constexpr float kGuideSeconds = 3.5f;

    engine::Ref<engine::Button> upgradeButton, doActivityButton;
    engine::Ref<engine::GameObject> go_up_complete, leftTimeGO, Image_jihuo, tr_tip;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txt_lv, txt_cost, txt_sudu, txt_acName, txt_acPromt, txt_totalTime, txt_acCost,
        txt_leftTime, txt_activityTip;
    std::array<engine::Ref<engine::Button>, kActivityCount> acIcons;
    engine::Ref<engine::GameObject> go_jail_sj_circle_light, go_huodong_sj_circle_light, go_fx_ui_SJ_circle_glow,
        go_fx_ui_SJ_circle_prison;
    std::vector<std::string> sprs_btn_en, sprs_btn_dn, sprs_btn_jx_en, sprs_btn_jx_dn;

    int acId = -1;
    int selectacId = -1;
    engine::RoutineHandle refreshAcTime;
    bool clicked = false;
    bool frozen = false; // a start is scheduled
    bool isInActivityGuide = false;
    float utime = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnUpgradeButtonClicked();
    void OnDoActivityButtonClicked();
    void OnClickIcon1Button() { clickIcon(0); }
    void OnClickIcon2Button() { clickIcon(1); }
    void OnClickIcon3Button() { clickIcon(2); }
    void OnClickIcon4Button() { clickIcon(3); }

    void DoStartActivityGuide();
    void DoEndActivityGuide();

    void RefreshZmdData();
    void RefreshActivityData();
    void SelectActivity(int id);
    void DSelectActivity(int id);

private:
    void bind();
    void clickIcon(int id);
    void DoStartAActivity();
    void refreshUpgradeButton();
    void refreshStartButton();
    void refreshSpeed();
    void stopCountdown();
    static engine::Routine countdown(engine::Ref<JaCenter> tab);
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnPrisonerComeSpeedChange();
    EventCenter::Subscriptions subscriptions_;
    bool bound_ = false;
};

} // namespace prison
