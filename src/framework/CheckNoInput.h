// Developer aid: logs an error line for every frame with a key held or a finger on the screen.
#pragma once

namespace prison {

class CheckNoInput {
public:
    // Called once a frame with the input state of that frame.
    void Update(bool anyKeyHeld, int touchCount) const;

    float m_CheckInterval = 1;
    float m_TimeBar = 15;
    float m_NowTime = 0;
};

}  // namespace prison
