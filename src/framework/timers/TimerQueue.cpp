// The shared pieces of the timer services: id lock, error line, clock.
#include "framework/timers/TimerQueue.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace prison {

std::mutex& TimerIdLock() {
    static std::mutex lockObj;
    return lockObj;
}

void LogTimerCallbackError(const char* what) {
    std::string line = "运行回调错误";
    line.append(what);
    engine::Debug::LogError(line);
}

double TimerClockMs() { return engine::Time::unscaledTimeAsDouble() * 1000.0; }

} // namespace prison
