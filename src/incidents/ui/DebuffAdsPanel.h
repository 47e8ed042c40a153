// The video offer that clears one line penalty.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/timers/ReTimer.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

class DebuffCell;

// Panel "DebuffAdsPanel": "Image_img", "tit_tt", "des_tt", "ads_tt", "close_tt", "time_tt",
// "close_btn", "ads_btn". Opened by a penalty icon with (slot id, its countdown, value text, the icon).
class DebuffAdsPanel : public NewUIBase {
public:
    int deBuffId = 0;
    std::shared_ptr<ReTimer> curTimer;
    std::string v; // the value text
    bool isOpen = false;
    engine::Ref<DebuffCell> curDc;
    static inline const std::array<std::string, 2> adsTips = {"No ads Temporarily, please try later!",
                                                              "暂时无广告，请稍后尝试！"};

    int DeBuffId() const { return deBuffId; }

    void Init() override;
    void OnStart() override;
    void SetInfo(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    void Update() override;

    // A new value text: the description is rebuilt with it.
    void SetValue(const std::string& text);
    void Close();
    // No video: a tip. Else the countdown and all sound pause while it plays.
    void WatchVideo();
    // Sound and countdown resume; a watched video (true) also clears the slot and closes the panel.
    void OnVideoClosed(bool complete);

private:
    void setText(const char* widget, const std::string& text);
    bool bound_ = false;
};

} // namespace prison
