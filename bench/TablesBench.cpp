// Start-up cost of the balance tables: generating the built-in values and reading the sixteen CSVs.
#include <benchmark/benchmark.h>

#include "data/GateConfig.h"
#include "data/JailCellConfig.h"
#include "data/JailConfig.h"
#include "data/ProductLineConfig.h"
#include "framework/CSVHelper.h"

namespace {

void BM_GenerateBuiltInTables(benchmark::State& state) {
    for (auto _ : state) {
        prison::ProductLineConfig::ResetToDefaults();
        prison::GateConfig::ResetToDefaults();
        prison::JailCellConfig::ResetToDefaults();
        prison::JailConfig::ResetToDefaults();
        benchmark::DoNotOptimize(prison::ProductLineConfig::productLineLevelUpCoinArr()[10][1999]);
    }
}
BENCHMARK(BM_GenerateBuiltInTables)->Unit(benchmark::kMillisecond);

void BM_ReadAllCsvResources(benchmark::State& state) {
    for (auto _ : state) {
        prison::CSVHelper loader;  // reads and converts all sixteen resources
        benchmark::DoNotOptimize(&loader);
    }
}
BENCHMARK(BM_ReadAllCsvResources)->Unit(benchmark::kMillisecond);

}  // namespace
