// Drawing one frame of the full game scene (world and panels) offscreen (target: at most 4 ms in Release).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameScenes.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/window/Offscreen.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/GameTest.h"

namespace {

// Starts the game as a player would (consent given, loopback network time) and plays a little.
bool startGame(engine::Driver& driver) {
    prison::testing::ResetProcessState();
    const auto dir = std::filesystem::temp_directory_path() / "prison-bench-render";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    prison::RegisterGameScenes();
    if (prison::TimeNetSev::StartLoopbackDateSource().empty()) return false;
    prison::GamePlayerPrefs::SetString("YESgoon", "1");
    engine::SceneManager::LoadScene(prison::kLoadingSceneName);
    const bool inGame = driver.runUntil(
        [] { return engine::SceneManager::ActiveScene() == prison::kGameSceneName && prison::GameDataMgr::Instance; },
        60.0f);
    driver.runFor(10.0f);
    return inGame;
}

void BM_RenderGameFrameOffscreen(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    engine::Driver driver;
    if (!startGame(driver)) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    engine::window::Offscreen target;
    if (!target.ok()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.Render(); // fills the text and sprite caches, as the first frame of a window does
    for (auto _ : state) target.Render();
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_RenderGameFrameOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
