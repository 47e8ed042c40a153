// Instantiating the whole game scene from its template (target: at most 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/GameTest.h"
#include "world/GameScene.h"

namespace {

void freshWorld() {
    prison::testing::ResetProcessState();
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "prison-bench-scene";
        std::filesystem::create_directories(d);
        return d.string();
    }();
    engine::Application::SetPersistentDataPath(dir);
}

// The scene as a load builds it, with the template already read (the managers' Awake included).
void BM_InstantiateGameScene(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        freshWorld();
        engine::Resources::LoadTemplate(prison::kGameScenePath);
        state.ResumeTiming();
        benchmark::DoNotOptimize(prison::GameScene::Build(prison::kGameScenePath));
    }
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_InstantiateGameScene)->Unit(benchmark::kMillisecond);

// The same with the scene file read and parsed, as the first load of a run does.
void BM_LoadAndInstantiateGameScene(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        freshWorld();
        state.ResumeTiming();
        benchmark::DoNotOptimize(prison::GameScene::Build(prison::kGameScenePath));
    }
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_LoadAndInstantiateGameScene)->Unit(benchmark::kMillisecond);

} // namespace
