// Start-up cost of the balance tables: generating the built-in values and reading the sixteen CSVs.
#include <benchmark/benchmark.h>

#include "data/tables/CSVHelper.h"
#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "data/tables/ProlineLevelupCostConfig.h"
#include "engine/Resources.h"

namespace {

void resetSmallTables() {
    prison::GateConfig::ResetToDefaults();
    prison::JailCellConfig::ResetToDefaults();
    prison::JailConfig::ResetToDefaults();
}

// Every built-in value, the level grids included (a table read before any CSV is loaded).
void BM_GenerateBuiltInTables(benchmark::State& state) {
    for (auto _ : state) {
        prison::ProductLineConfig::ResetToDefaults();
        resetSmallTables();
        benchmark::DoNotOptimize(prison::ProductLineConfig::productLineLevelUpCoinArr()[10][1999]);
    }
}
BENCHMARK(BM_GenerateBuiltInTables)->Unit(benchmark::kMillisecond);

// The sixteen resources read over tables that are already complete.
void BM_ReadAllCsvResources(benchmark::State& state) {
    for (auto _ : state) {
        prison::CSVHelper loader; // reads and converts all sixteen resources
        benchmark::DoNotOptimize(&loader);
    }
}
BENCHMARK(BM_ReadAllCsvResources)->Unit(benchmark::kMillisecond);

// What the loading scene pays in a fresh process: the built-in values the resources do not
// replace, then the sixteen resources.
void BM_TablesAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        prison::ProductLineConfig::ForgetLevelGrids();
        resetSmallTables();
        prison::CSVHelper loader;
        benchmark::DoNotOptimize(prison::ProductLineConfig::productLineLevelUpCoinArr()[10][1999]);
    }
}
BENCHMARK(BM_TablesAtStartUp)->Unit(benchmark::kMillisecond);

// The largest named-column table (2000 rows of 12 cells), split and converted into its rows.
void BM_ReadNamedColumnTable(benchmark::State& state) {
    const std::string text = engine::Resources::LoadText("Data/ProlineLevelupCostConfig").value_or("");
    prison::ProlineLevelupCostConfigController controller;
    for (auto _ : state) {
        controller.LoadText(text);
        benchmark::DoNotOptimize(controller.DataDic().size());
    }
}
BENCHMARK(BM_ReadNamedColumnTable)->Unit(benchmark::kMillisecond);

} // namespace
