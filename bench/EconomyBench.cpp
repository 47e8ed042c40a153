// Cost of the line economy's hot paths: recomputing every line's income, paying one work cycle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "data/state/GameDataMgr.h"
#include "data/economy/PLDataMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/GameTest.h"

namespace {

using namespace prison;

// A game scene with all eleven lines built at renovation level 5, nothing listening on the bus.
struct EconomyScene {
    GameDataMgr* gd = nullptr;
    PLDataMgr* pl = nullptr;
    // The process id in the folder's name keeps two benchmark runs on one machine from sharing
    // saves.
    std::filesystem::path dir;

    EconomyScene() {
        engine::Debug::SetQuiet(true);
        prison::testing::ResetProcessState();
        dir = std::filesystem::temp_directory_path() / ("prison-bench-economy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, 1);
        engine::GameObject* host = engine::GameObject::Create("GameMgr");
        // Both managers sit on one host and are added only after the data path points at the
        // temporary folder.
        gd = host->AddComponent<GameDataMgr>();
        pl = host->AddComponent<PLDataMgr>();
        gd->data.jailItem.jailConstructLv = 5;
        // This wallet covers only the building. The later SetMoney replaces it, so whatever the
        // builds cost does not reach the timed loops.
        gd->SetMoney(BigInteger::FromDouble(1e300));
        for (int no = 0; no <= PLDataMgr::maxLineNo; ++no) pl->BuildAProductLine(no);
        for (int no = 0; no <= PLDataMgr::maxLineNo; ++no) {
            ProductLineItem* item = pl->GetProductLineItem(no);
            item->LineLv = 300 + no;
            item->TimeLv = 20;
            item->NumOfLine = 5;
        }
        gd->SetMoney(BigInteger::FromDouble(1e40));
    }
    ~EconomyScene() {
        prison::testing::ResetProcessState();
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_RefreshAllLinesAfterUpgrade(benchmark::State& state) {
    EconomyScene scene;
    for (auto _ : state) {
        // Levels stay fixed between passes, so each pass recomputes from the same inputs.
        scene.pl->refreshProfitForAllLines();
        benchmark::DoNotOptimize(scene.pl->data.profitMaxPerMin);
    }
}
BENCHMARK(BM_RefreshAllLinesAfterUpgrade);

void BM_PayOneWorkCycle(benchmark::State& state) {
    EconomyScene scene;
    for (auto _ : state) {
        // The scene is built once, so what one payment leaves in the wallet carries into the next
        // pass.
        scene.pl->OnPLPrisonWorkingDoneOnce(4);
        benchmark::DoNotOptimize(scene.gd->GetPlayerDollars());
    }
}
BENCHMARK(BM_PayOneWorkCycle);

void BM_PayOneSpecialBatch(benchmark::State& state) {
    EconomyScene scene;
    for (auto _ : state) {
        scene.pl->OnPLPrisonWorkingDoneOnce(10);
        benchmark::DoNotOptimize(scene.gd->GetPlayerDollars());
    }
}
BENCHMARK(BM_PayOneSpecialBatch);

} // namespace
