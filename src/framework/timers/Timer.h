// The record of a scheduled call in the general and scene timer services.
#pragma once

#include <cstdint>
#include <functional>

namespace prison {

// Times are milliseconds of the service clock, kept in double so that weeks of uptime keep
// sub-millisecond resolution.
struct Timer {
    double totalTime = 0;             // the next deadline
    std::function<void()> callEevent; // may be empty
    int32_t count = 0;                // firings still to come; 0 = without end
    double pingTime = 0;              // the period
    int32_t timerId = 0;
};

} // namespace prison
