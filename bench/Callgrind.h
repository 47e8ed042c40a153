// Instruction counts of the measured loop alone. Wall-clock figures on a shared machine are noisy;
// callgrind's counts repeat. Run a benchmark's fixed-count variant as
//   valgrind --tool=callgrind --instr-atstart=no build-rel/prison_bench
//       --benchmark_filter='BM_FullPrisonFrame/iterations:300'    (one command line)
// and only the frames between the marks are instrumented (the fill before them runs uninstrumented).
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PRISON_BENCH_MEASURE_BEGIN() CALLGRIND_START_INSTRUMENTATION
#define PRISON_BENCH_MEASURE_END() CALLGRIND_STOP_INSTRUMENTATION
#else
#define PRISON_BENCH_MEASURE_BEGIN() ((void)0)
#define PRISON_BENCH_MEASURE_END() ((void)0)
#endif
