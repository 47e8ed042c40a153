// One penalty icon under the HUD's left banner: the line's picture, its value and its time left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/timers/ReTimer.h"

namespace prison {

// Template "Prefabs/MoveUI/DeBuffCell": the root button over its background image, "icon_img"
// (the slot's picture of the atlas "LineIcon"), "time_tt" and "debuff_tt". Tapping it opens the
// video panel for its slot.
class DebuffCell : public engine::Component {
public:
    int deBuffId = 0;
    std::shared_ptr<ReTimer> timer;
    engine::Ref<engine::Text> time_tt, debuff_tt;
    engine::Ref<engine::Image> icon, iconBg;
    engine::Ref<engine::Button> button;
    std::string curVal;    // the value text shown
    bool isOpenUI = false; // its video panel is open
    int bgId = 0;          // the background it was given

    int DeBuffId() const { return deBuffId; }
    void DeBuffId(int id) { deBuffId = id; }
    const std::shared_ptr<ReTimer>& Timer() const { return timer; }
    void Timer(std::shared_ptr<ReTimer> t) { timer = std::move(t); }

    void Awake() override;
    void Update() override;
    // The slot's picture, the background `bgId` of "DebuffIconBg", the button and the value text.
    void Init(int bg);
    // Shows a new value text (also in the video panel while it is open for this icon).
    void SetValue(const std::string& text);
    void OpenAdsPanel();

    // A percent as plain decimal text with "%": -10 -> "-10%".
    static std::string ValueText(float percent);
    // Whole seconds as minutes and seconds, two digits each; whole hours are not shown (3700 -> "01:40").
    static std::string TimeText(int64_t seconds);
    // The countdown's time left in whole seconds (0 without one).
    static int64_t SecondsLeft(const ReTimer* t);
};

} // namespace prison
