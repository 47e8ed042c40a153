// Cost of the big-number text for the largest amounts the game shows.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/text/BigData.h"

namespace {

void BM_FormatBigInteger90Digits(benchmark::State& state) {
    // 90 digits: the "YY" unit, the deepest the game's tables reach.
    const prison::BigInteger amount =
        prison::BigInteger::TryParse("123456789012345678901234567890123456789012345678901234567890"
                                     "123456789012345678901234567890")
            .value();
    prison::BigData::IntUnits(); // the table is built once, outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(prison::BigData::FormatBigInteger(amount, true));
}
BENCHMARK(BM_FormatBigInteger90Digits);

void BM_FormatBigIntegerSmall(benchmark::State& state) {
    const prison::BigInteger amount = 12345; // the last unit searched: most comparisons
    for (auto _ : state) benchmark::DoNotOptimize(prison::BigData::FormatBigInteger(amount, true));
}
BENCHMARK(BM_FormatBigIntegerSmall);

} // namespace
