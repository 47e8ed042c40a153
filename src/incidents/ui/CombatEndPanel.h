// The result panel of a confrontation: the outcome and its consequence, the reward or the video that undoes the
// penalty, and one row per dispatched guard with its cooldown.
#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/text/BigInteger.h"
#include "incidents/fight/FightManger.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

class AtkPanel;
class JailerOrAchievementPanel;
struct EvtCell;

// Template "Prefabs/MoveUI/CombatEndPanel": the widgets named as the fields below, the achievement block
// "xinxiShow" (with "dengji_tt", "rewardZuanShi_Text", "jiangli_tt", "earningsDes_Text", "lv_Text"), the
// undo video button "Bg_ima/Content/Button_btn" and the double video button "Bg_ima/Content/chenggongbtn"
// (each with its label "Text"), the OK button "haode_btn", "loseDes_tt", and the percent block "val_img"
// with "val_tt". Opened with (outcome TwFightEnd, incident type).
class CombatEndPanel : public NewUIBase {
public:
    static inline const std::string ResultLocal_01 = "Combat_ResultLocal_01_";
    static inline const std::string ResultLocal_02 = "Combat_ResultLocal_02_";
    static inline const std::string ResultLocal_03 = "Combat_ResultLocal_03_";
    static inline const std::string languageEarnings = "Achievement_Earnings_";
    static inline const std::string Event_Name = "Tw_TaskCell_evt";

    engine::Ref<engine::Text> eventType_Text, eventName_Text, eventDes_Text, rewardZuanShi_Text, earningsDes_Text,
        lv_Text, goldDes, dengji, peichang, doulue, peichangDes, zuanshiReward, valText;
    engine::Ref<engine::Image> evevtBg_Image, eventIcon_Image, eventResul_Image;
    engine::Ref<engine::Transform> parentTra;
    engine::Ref<engine::Button> zhuijiupeizhang_Btn, double_Btn, haode_Btn;
    engine::Ref<engine::GameObject> xinxiShow, valBlock;

    TwFightEnd twFightEndType = TwFightEnd::Win;
    int eventId = 0;
    const EvtCell* curCell = nullptr;
    engine::Ref<AtkPanel> atkPanel;
    engine::Ref<JailerOrAchievementPanel> jailerOrAchievementPanel; // the roster panel
    // The cash penalty this opening shows (negative; 0 for a line penalty or a win): what its video gives back.
    BigInteger shownDollars;

    void Init() override;
    void OnStart() override;
    void SetInfo(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;

    // OK: a win pays SussID diamonds with the burst; the panel is parked.
    void OnHaoDeClick();
    // Either video button: the tip when no video is ready, else the video.
    void OnAdsButtonClicked();
    // A watched video: twice the reward on a win, else the penalty undone (and after an accident every
    // running guard cooldown lengthened); then parked.
    void OnVideoClosed(bool complete);

private:
    void lookUpPanels();
    void buildView();
    bool bound_ = false;
};

} // namespace prison
