// One frame of the prison with 300 prisoners walking, queueing and being processed at six gates (target: 12 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Callgrind.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "support/GameTest.h"
#include "support/SixGateCrowd.h"

namespace {

void BM_PrisonFrame300(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    prison::testing::ResetProcessState();
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "prison-bench-prison";
        std::filesystem::create_directories(d);
        return d.string();
    }();
    engine::Application::SetPersistentDataPath(dir);
    engine::Driver driver;
    if (!prison::testing::BuildSixGateCrowd(driver)) {
        state.SkipWithError("the compact prison did not build");
        return;
    }
    PRISON_BENCH_MEASURE_BEGIN();
    for (auto _ : state) driver.step();
    PRISON_BENCH_MEASURE_END();
    prison::testing::EndSixGateCrowd();
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_PrisonFrame300)->Unit(benchmark::kMicrosecond);
// A fixed count of frames, for instruction counts (Callgrind.h).
BENCHMARK(BM_PrisonFrame300)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
