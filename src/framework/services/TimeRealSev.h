// The persistent countdown service on "DDOLGameObject": its records keep the time left.
#pragma once

#include <memory>

#include "framework/singletons/DDOLSingleton.h"
#include "framework/timers/TimerQueue.h"

namespace prison {

// Each tick sets a waiting record's leftTime to its deadline minus now, and a firing record's
// to 0 just before its callback runs. Reached through TimeRealSev::Instance().
class TimeRealSev : public TimerService<DDOLSingleton<TimeRealSev>, ReTimer> {
public:
    using TimerService::AddTimer;
    // Also hands back the new record, its leftTime set to the period; the record stays readable
    // after the timer has ended (leftTime then 0, or its last value if it was removed).
    int AddTimer(Callback callback, float period, TimeUnit unit, int count, std::shared_ptr<ReTimer>& timer) {
        return timers_.Add(std::move(callback), period, unit, count, &timer);
    }
    // Bound to owner, as TimerService's owner form.
    int AddTimer(engine::Object* owner, Callback callback, float period, TimeUnit unit, int count,
                 std::shared_ptr<ReTimer>& timer) {
        return timers_.Add(std::move(callback), period, unit, count, &timer, owner);
    }
};

} // namespace prison
