// The largest prison at play, and the start-up of a saved one.
//   BM_FullPrisonFrame: one frame (1/30 s) of a saved full prison (every gate, cell build and line
//     at its limit) once the vans have filled its cells. Target: at least 2000 simulated seconds a
//     wall second ("sim_s_per_s"), about 16 us a frame.
//   BM_FullPrisonFrameIncidents: the same with the incident mode running (every marker, six pending
//     incidents); the same target.
//   BM_FullPrisonWalkers/k: the full prison's frame with k times as many walkers as it holds prisoners: the
//     extra ones (k - 1 per prisoner) are bare walkers with a prisoner's agent and trigger box, each
//     walking to one random walkable point after another; "us_per_walker" is the frame's time over all
//     walkers, so the cost of each extra walker is the rise from one k to the next.
//   BM_StartUpToFirstGameFrame: the executable's start in-process, from the loading scene of a
//     fresh world to the first frame of the saved full prison's game scene. Target: at most 100 ms.
//   BM_PrisonProcessStartUp: the real executable, started on the same folder, to its exit after the
//     game scene's first frames (exec, loading, rebuild, the leaving save).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Callgrind.h"
#include "app/GameScenes.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "framework/events/EventCenter.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/physics/Collider.h"
#include "framework/services/TimeNetSev.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/characters/SqpathManager.h"
#include "world/prisoners/PrisonerMgr.h"

namespace {

namespace fs = std::filesystem;
using namespace prison;

// A fresh folder holding the saved full prison (written again for every use: a run saves into it),
// its best marketing activity begun at the clock's start.
fs::path savedFullPrison(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    prison::testing::ResetProcessState();
    prison::testing::SavedGame full = prison::testing::SavedGame::FullPrison();
    full.jailAcId = JailConfig::kActivityCount - 1;
    full.jailAcBeginTime = static_cast<long long>(engine::DeviceClock::UtcNowSeconds());
    full.WriteTo(dir);
    return dir;
}

bool inGame() { return engine::SceneManager::ActiveScene() == kGameSceneName && GameDataMgr::Instance; }

// As the executable starts: a fresh world on the folder, the loading scene with the network time
// served by the process, then "Game" and the frame that starts its managers.
bool startGame(engine::Driver& driver, const fs::path& dir, unsigned seed = 1) {
    prison::testing::ResetProcessState(seed);
    engine::Application::SetPersistentDataPath(dir.string());
    RegisterGameScenes();
    if (TimeNetSev::StartLoopbackDateSource().empty()) return false;
    engine::SceneManager::LoadScene(kLoadingSceneName);
    if (!driver.runUntil(inGame, 60.0f)) return false;
    driver.step();
    return true;
}

// The incident mode running over the full prison: every guard unlocked, the ladder at its top,
// the mode started after its tutorial, every point's marker and six pending incidents.
bool startIncidents(engine::Driver& driver) {
    engine::SaveStore::Save("NewGameGruide", 1);
    SqpathManager* sq = SqpathManager::Instance();
    for (auto unlock : {&SqpathManager::SetCanBronHero1, &SqpathManager::SetCanBronHero2, &SqpathManager::SetCanBronHero3,
                        &SqpathManager::SetCanBronHero4, &SqpathManager::SetCanBronHero5, &SqpathManager::SetCanBronHero6})
        (sq->*unlock)();
    for (int k = 1; k <= 11; ++k) engine::SaveStore::Save("ul" + std::to_string(k), 1);
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    sev->InitNewGame();
    driver.runFor(1.5f); // past the restore
    for (int tries = 0; tries < 100 && sev->evtSaveLst.size() < 6; ++tries) sev->CheckEvtNeedAdd();
    return sev->evtSaveLst.size() == 6;
}

// Walkers beside the prison's own: a prisoner's agent and trigger box, untagged (doors and checks pay no
// heed), each sent to a random walkable point whenever it arrived. Their own random source leaves the
// game's draws alone.
struct ExtraWalkers {
    std::vector<engine::NavMeshAgent*> agents;
    std::mt19937 random{7};

    engine::Vector3 point() {
        const engine::WalkableArea* area = engine::WalkableArea::Current();
        if (!area || area->rects().empty()) return {};
        const auto& r = area->rects()[std::uniform_int_distribution<size_t>(0, area->rects().size() - 1)(random)];
        auto in = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        return {in(r.minX, r.maxX), 0.0f, in(r.minZ, r.maxZ)};
    }
    void add(int count) {
        engine::GameObject* root = engine::GameObject::Create("BenchWalkers");
        const engine::GameObject* prisoner = engine::GameObject::FindWithTag("Player");
        const float height = prisoner ? prisoner->transform()->position().y : 0.0f;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* g = engine::GameObject::Create("Walker", root);
            const engine::Vector3 at = point();
            g->transform()->setPosition({at.x, height, at.z});
            auto* box = g->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->center = {0, 0.9f, 0};
            box->size = {0.8f, 1.8f, 0.8f};
            auto* agent = g->AddComponent<engine::NavMeshAgent>();
            agent->speed = 2.0f;
            agents.push_back(agent);
        }
    }
    void retarget() {
        for (engine::NavMeshAgent* a : agents)
            if (!a->hasPath()) a->SetDestination(point());
    }
};

// walkerFactor 0: the prison as it is, without the per-walker counters.
void fullPrisonFrame(benchmark::State& state, bool incidents, int walkerFactor = 0) {
    engine::Debug::SetQuiet(true);
    const fs::path dir = savedFullPrison("prison-bench-full");
    engine::Driver driver(1.0f / 30.0f);
    if (!startGame(driver, dir)) {
        state.SkipWithError("the saved full prison did not start");
        return;
    }
    // With the intake boosts a player at the top runs (six prisoners a van, fast gates) the vans
    // fill the cells; then the prison runs at its largest.
    EventCenter::Send<EventDefine::PrisonCountRaise>();
    EventCenter::Send<EventDefine::GateSpeedUp>();
    PrisonerMgr* prisoners = PrisonerMgr::Instance.get();
    const int capacity = prisoners ? prisoners->GetCapacity() : 0;
    const bool filled = prisoners && driver.runUntil([&] { return prisoners->CurrNum() >= capacity; }, 4.0f * 3600.0f);
    if (!filled) {
        state.SkipWithError("the vans did not fill the full prison");
        return;
    }
    ExtraWalkers extra;
    extra.add(std::max(0, walkerFactor - 1) * prisoners->CurrNum());
    extra.retarget();
    driver.runFor(60.0f); // settled: everyone at work, eating, sleeping, queueing
    if (incidents && !startIncidents(driver)) {
        state.SkipWithError("the incident mode did not place six incidents");
        return;
    }
    int least = prisoners->CurrNum();
    PRISON_BENCH_MEASURE_BEGIN();
    for (auto _ : state) {
        driver.step();
        least = std::min(least, prisoners->CurrNum());
        if (!extra.agents.empty()) extra.retarget();
    }
    PRISON_BENCH_MEASURE_END();
    const double walkers = static_cast<double>(prisoners->CurrNum() + static_cast<int>(extra.agents.size()));
    state.counters["prisoners"] = prisoners->CurrNum();
    state.counters["fewest"] = least;
    state.counters["capacity"] = capacity;
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 30.0, benchmark::Counter::kIsRate);
    if (walkerFactor > 0) {
        state.counters["walkers"] = walkers;
        state.counters["us_per_walker"] = benchmark::Counter(static_cast<double>(state.iterations()) * walkers * 1e-6,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    prison::testing::ResetProcessState();
}
void BM_FullPrisonFrame(benchmark::State& state) { fullPrisonFrame(state, false); }
BENCHMARK(BM_FullPrisonFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
// A fixed count of frames, for instruction counts (Callgrind.h).
BENCHMARK(BM_FullPrisonFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_FullPrisonWalkers(benchmark::State& state) { fullPrisonFrame(state, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FullPrisonWalkers)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_FullPrisonWalkers)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same frame with the incident mode running (markers placed every physics step, six countdowns).
void BM_FullPrisonFrameIncidents(benchmark::State& state) { fullPrisonFrame(state, true); }
BENCHMARK(BM_FullPrisonFrameIncidents)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_StartUpToFirstGameFrame(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    const fs::path dir = savedFullPrison("prison-bench-startup");
    engine::Driver driver(1.0f / 30.0f);
    for (auto _ : state) {
        if (!startGame(driver, dir)) {
            state.SkipWithError("the saved full prison did not start");
            break;
        }
        state.PauseTiming();
        state.counters["frames"] = static_cast<double>(engine::Time::frameCount());
        prison::testing::ResetProcessState();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstGameFrame)->Unit(benchmark::kMillisecond);

// The game executable beside this benchmark (in the same build folder).
std::string prisonExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const fs::path bin = self.parent_path() / "prison";
    return fs::exists(bin) ? bin.string() : "";
}

void BM_PrisonProcessStartUp(benchmark::State& state) {
    const std::string bin = prisonExecutable();
    if (bin.empty()) {
        state.SkipWithError("no prison executable beside the benchmark");
        return;
    }
    const fs::path dir = savedFullPrison("prison-bench-process");
    // Loading takes 4.4 simulated seconds (the bar's frames); the game scene then runs a few frames.
    const std::string command =
        bin + " --headless --seconds 4.5 --loopback-time --data " + dir.string() + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
}
BENCHMARK(BM_PrisonProcessStartUp)->Unit(benchmark::kMillisecond);

} // namespace
