// The reward panels' "no video" tip: it rises 100 units in a second while fading in, then goes back.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"

namespace prison {

class AdsTip {
public:
    static constexpr float kRise = 100.0f;
    static constexpr float kSeconds = 1.0f;

    engine::Ref<engine::GameObject> adsTip;
    engine::Vector3 adsOrgPos;
    engine::Color adsOrgColor;
    engine::Sequence quence;

    // Records the tip's position and text colour and builds the animation, paused.
    void Prepare(engine::GameObject* tip);
    // From the recorded place and colour, with the text of "SalePanel_name2", from the start.
    void Show();
    void Kill() { quence.Kill(); }
};

} // namespace prison
