// Cost of writing a full prison's "gamedata.json" and reading it back as the game state manager does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "data/state/GameData.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/GameTest.h"

namespace {

// A late-game state: six gates, most tasks claimed, a big wallet.
struct Scene {
    std::filesystem::path dir;
    // The component belongs to its GameObject, not to this struct, so the pointer must not be used
    // after the destructor's reset.
    prison::GameDataMgr* mgr = nullptr;

    Scene() {
        prison::testing::ResetProcessState();
        engine::Debug::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() / ("prison-bench-gamedata-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        // The folder has to be set before this line, because creating the manager already loads
        // from it.
        mgr = engine::GameObject::Create("GameDataMgr")->AddComponent<prison::GameDataMgr>();
        while (mgr->GetNumOfGates() < 6) mgr->BuildANewGate(false);
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i < 30; ++i) mgr->UpgradeGateLv(g, 0);
        // The lists are cleared first so that only these ids remain. The ranges meet without
        // overlapping: 0 to 249 here, 250 to 252 current, 253 to 287 unfinished, with the cursor
        // on the first unfinished one.
        mgr->data.taskLinquList.clear();
        for (int id = 0; id < 250; ++id) mgr->data.taskLinquList.push_back(id);
        mgr->data.curTasks = {250, 251, 252};
        mgr->data.unfinishedTaskList.clear();
        for (int id = 253; id < 288; ++id) mgr->data.unfinishedTaskList.push_back(id);
        mgr->data.taskCursor = 253;
        // A 39-digit amount, far past 64 bits, so the save carries a real big number. value()
        // throws if the text does not parse.
        mgr->SetMoney(prison::BigInteger::TryParse("123456789012345678901234567890123456789").value());
        mgr->data.playerItem.playerDiamonds = 98765;
    }
    ~Scene() {
        // The world is reset before its folder is removed.
        prison::testing::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Reads into a fresh GameData, so the manager's own state stays as the constructor left it.
    // ReadSaveFile runs only if LoadSaveFile returned a document, since && stops before *j is
    // dereferenced on an empty optional.
    bool load() {
        std::optional<nlohmann::json> j = prison::GameDataLinks::LoadSaveFile(mgr->fileName);
        prison::GameData d;
        const bool ok = j && prison::GameDataLinks::ReadSaveFile(mgr->fileName, *j, d);
        benchmark::DoNotOptimize(d);
        return ok;
    }
};

void BM_SaveGamedataFileThenLoad(benchmark::State& state) {
    Scene s;
    // Saved once before the loop because file_size throws when the file does not exist.
    s.mgr->SaveGamedataFile();
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(prison::GameDataLinks::SaveFolder() + s.mgr->fileName));
    for (auto _ : state) {
        s.mgr->SaveGamedataFile();
        if (!s.load()) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_SaveGamedataFileThenLoad)->Unit(benchmark::kMicrosecond);

void BM_SaveGamedataFile(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.mgr->SaveGamedataFile();
}
BENCHMARK(BM_SaveGamedataFile)->Unit(benchmark::kMicrosecond);

void BM_LoadGamedataFile(benchmark::State& state) {
    Scene s;
    // The loop only reads, so this single untimed save supplies the file for each pass.
    s.mgr->SaveGamedataFile();
    for (auto _ : state)
        if (!s.load()) state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadGamedataFile)->Unit(benchmark::kMicrosecond);

// The same round trip without the disk: the record to text and back.
void BM_GamedataTextRoundTrip(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // ordered_json writes keys in insertion order, while the plain json parsed below sorts
        // them, so Read gets the fields in a different order from the text.
        const std::string text = nlohmann::ordered_json(s.mgr->data).dump();
        prison::GameData d;
        if (!prison::JsonRecord::Read(nlohmann::json::parse(text), d)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_GamedataTextRoundTrip)->Unit(benchmark::kMicrosecond);

// The whole creation of the manager on that file: load, checks, listeners.
void BM_ManagerCreationOnSavedFile(benchmark::State& state) {
    Scene s;
    s.mgr->SaveGamedataFile();
    for (auto _ : state) {
        // A second manager on its own host, created while the scene's first one is still alive.
        engine::GameObject* host = engine::GameObject::Create("again");
        benchmark::DoNotOptimize(host->AddComponent<prison::GameDataMgr>());
        state.PauseTiming();
        engine::GameObject::Destroy(host);
        // A step of zero length gives the world a frame to finish the destruction without
        // advancing time. It runs with the timer paused, so only creation is measured.
        engine::World::Get().Step(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManagerCreationOnSavedFile)->Unit(benchmark::kMicrosecond);

} // namespace
