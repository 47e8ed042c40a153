// The timer record that also keeps the time left, for countdowns that callers read and extend.
#pragma once

#include "framework/timers/Timer.h"

namespace prison {

struct ReTimer : Timer {
    double leftTime = 0;    // milliseconds until the deadline; 0 once it has fired
    double suspendTime = 0; // leftTime as saved when the owner pauses the timer
    bool isPaused = false;
    bool isStoped = false;

    void SaveSuspendTime() { suspendTime = leftTime; }
};

} // namespace prison
