// Start-up cost of the balance tables: generating the built-in values and reading the sixteen CSVs.
#include <benchmark/benchmark.h>

#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "data/tables/CSVHelper.h"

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
        prison::CSVHelper loader; // reads and converts all sixteen resources
        benchmark::DoNotOptimize(&loader);
    }
}
BENCHMARK(BM_ReadAllCsvResources)->Unit(benchmark::kMillisecond);

} // namespace
