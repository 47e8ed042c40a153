// One guard card of the dispatch panel: the guard's power and specialty, its selection and its cooldown.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/PlCD.h"

namespace prison {

class AtkPanel;

// Template "Prefabs/MoveUI/AtkYuJinInfoPanel": the root button (thisButton), "power_tt", "icon_img",
// "techang_img", "outline_img" (shown while selected), "yes_Ct" (available face), "no_Ct" (cooling
// face) holding "time_tt" and the video button "clearCD_btn", the labels "t1_tt".."t4_tt". The card
// finds its cooldown record by guard id in the panel's plcdList (the list is replaced at every load).
class AtkYuJinInfoPanel : public engine::Component {
public:
    int id = 0;
    int level = 1;
    float FighterNum = 0; // endurance + chase + fight
    float shownPower = 0; // FighterNum, or x Specialty_addition while the slots are covered
    engine::Ref<AtkPanel> atkPanel;
    std::shared_ptr<ReTimer> curTimer;
    static inline const std::array<std::string, 2> adsTips = {"No ads Temporarily, please try later!",
                                                               "暂时无广告，请稍后尝试！"};

    engine::Ref<engine::Button> thisButton, clearCDButton;
    engine::Ref<engine::Text> FighterNumText, timeText;
    engine::Ref<engine::Image> image, teChangImage;
    engine::Ref<engine::GameObject> yes, no, outline;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool Selected() const;
    void SetSelected(bool on);
    bool Available() const;
    void SetPowerText(float power);

    // The dispatch cooldown (TwDataMgr.GetPLcd seconds) and a restored one of `seconds`.
    void StartplCD();
    void StartplCD(float seconds);
    // The video button: no video, a tip; else the incident allowance, then the video.
    void ClearCD();
    // Clears the cooldown on a watched video (complete true) only.
    void OnAdsWatchedCallback(bool complete);
    // Ticks the slots this guard's specialties cover, or takes them back.
    void SetShowOpen();
    void SetShowClose();
    // The guard's specialties at its level.
    std::vector<int> Specialties() const;

private:
    void coolFor(double ms);
    void becomeAvailable();
    bool bound_ = false;
};

} // namespace prison
