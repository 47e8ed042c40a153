// Shared by the frame benchmarks: a fixed number of frames on request, and instruction counts of the measured
// frames alone under callgrind.
//   PRISON_BENCH_FRAMES=N  runs each benchmark that uses Frames() exactly N iterations (one run, no probing),
//                          for `valgrind --tool=callgrind --instr-atstart=no`: only the loop between
//                          MeasureBegin() and MeasureEnd() is counted, not the world's set-up.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PRISON_CALLGRIND 1
#endif

namespace prison::bench {

inline benchmark::internal::Benchmark* Frames(benchmark::internal::Benchmark* b, double minTime = 0.0) {
    if (const char* n = std::getenv("PRISON_BENCH_FRAMES")) return b->Iterations(std::atoi(n));
    return minTime > 0.0 ? b->MinTime(minTime) : b;
}

// For ->Apply() on benchmarks without a time of their own.
inline void FramesFlag(benchmark::internal::Benchmark* b) { Frames(b); }

inline void MeasureBegin() {
#ifdef PRISON_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
#endif
}

inline void MeasureEnd() {
#ifdef PRISON_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

} // namespace prison::bench
