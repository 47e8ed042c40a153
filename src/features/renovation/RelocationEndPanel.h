// The offer after a start-over relocation: the wallet the reset wiped, given back for a rewarded video.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "incidents/ui/NewUIBase.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace prison {

// The incident framework's panel kind 12 (template "Prefabs/MoveUI/RelocationEndPanel"). Children:
// "Button_btn" (watch), "NO_btn" (decline), "T1_tt".."T3_tt" (texts of "Tw_RelocationEndPanel_t1"
// .."_t3", filled when shown). A completed video adds SqpathManager.playerMoney to the wallet.
// Closing it by either button lets the special-character manager's new-game checks go on again
// (SqpathManager.isOnAdsPlayJz back to true) and runs CameraCtrl.StartCheckNewGame.
class RelocationEndPanel : public NewUIBase {
public:
    static inline const std::vector<std::string> adsTips{"No ads Temporarily, please try later!",
                                                         "暂时无广告，请稍后尝试！"};

    engine::Ref<engine::Button> Button_btn, NO_btn;
    engine::Ref<engine::Text> t1, t2, t3;

    void Init() override;
    void OnStart() override;
    void Show() override;
    void Hide() override;

    void OnNoClicked();
    void OnWatchClicked();
    void OnAdsWatchedCallback(bool completed);

private:
    void Close();
};

} // namespace prison
