// One achievement row of the roster's achievements tab.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "incidents/model/AchievementMode.h"

namespace prison {

// Template "Prefabs/MoveUI/AchievementPanel": children "lv_tt", "icon_img", "evtName_tt",
// "earnings_tt", "evtPlan_tt", the level label "dengji_tt" and the cover "noJieSuo_img" (shown
// while nothing was won) with its label "noJieSuo_tt".
class AchievementPanel : public engine::Component {
public:
    std::string languageName = "Achievement_eventName_", languageLocal = "Achievement_Local_",
                languageEarnings = "Achievement_Earnings_", languageNoJieSuo = "Achievement_1",
                languageLV = "Achievement_LV_1";
    std::optional<AchievementMode> achievementMode;
    int achType = 0;

    void Awake() override;
    void OnEnable() override;
    // Fills the row; the cover shows while num is 0.
    void InitDate(const AchievementMode& m);
    // After a win: cover hidden, level, earnings and progress.
    void UpdateDate(const AchievementMode& m);

private:
    void fillTexts();
    engine::Ref<engine::Text> lv, evtName, earnings, evtPlan, dengji, noJieSuoText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> noJieSuo;
};

} // namespace prison
