// The shared pieces of the timer services: id lock, error line, clock.
#include "framework/TimerQueue.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace prison {

std::mutex& TimerIdLock() {
    static std::mutex lockObj;
    return lockObj;
}

void LogTimerCallbackError(const char* what) { engine::Debug::LogError(std::string("运行回调错误") + what); }

double TimerClockMs() { return engine::Time::unscaledTimeAsDouble() * 1000.0; }

}  // namespace prison
