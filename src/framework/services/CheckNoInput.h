// Developer aid: logs an error line for every frame with a key held or a finger on the screen.
#pragma once

#include "engine/Component.h"

namespace prison {

class CheckNoInput : public engine::Component {
public:
    void Update() override;
    // One frame's check, given that frame's input state.
    static void Check(bool anyKeyHeld, int touchCount);

    float m_CheckInterval = 1;
    float m_TimeBar = 15;
    float m_NowTime = 0;
};

} // namespace prison
