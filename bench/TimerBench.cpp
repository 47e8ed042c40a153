// One tick of a timer service holding 1,000 pending timers, none of them due.
#include <benchmark/benchmark.h>

#include "framework/services/TimeRealSev.h"
#include "framework/timers/TimerSys.h"
#include "support/GameTest.h"

namespace {

template <class Service>
void TickWithNoneDue(benchmark::State& state) {
    prison::testing::ResetProcessState();
    Service* service = Service::Instance();
    for (int i = 0; i < 1000; ++i) service->AddTimer([] {}, 1.0f + i, prison::TimeUnit::Hour, 1);
    service->Update(); // moves them from the parked list to the running one
    for (auto _ : state) {
        service->Update(); // WorkTimer then RecTimerId, clock read included
        benchmark::ClobberMemory();
    }
    prison::testing::ResetProcessState();
}

void BM_TimerSysTick1000Pending(benchmark::State& state) { TickWithNoneDue<prison::TimerSys>(state); }
// The countdown service also refreshes every record's time left.
void BM_TimeRealSevTick1000Pending(benchmark::State& state) { TickWithNoneDue<prison::TimeRealSev>(state); }

BENCHMARK(BM_TimerSysTick1000Pending);
BENCHMARK(BM_TimeRealSevTick1000Pending);

} // namespace
