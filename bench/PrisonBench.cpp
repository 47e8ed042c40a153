// One frame of the prison with 300 prisoners walking, queueing and being processed at six gates (target: 12 us).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/GameScene.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace {

using namespace prison;

// Every prisoner the gates finish goes straight back to the shortest gate queue, so the
// prison keeps 300 prisoners walking, queueing and in service.
void recycle(Prisoner* p) {
    if (GateMgr::Instance) GateMgr::Instance->ArrangePrisonToGate(p);
}

void BM_PrisonFrame300(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    prison::testing::ResetProcessState();
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "prison-bench-prison";
        std::filesystem::create_directories(d);
        return d.string();
    }();
    engine::Application::SetPersistentDataPath(dir);
    // The rebuild lays out as many gates as both the preference and the game state hold.
    prison::testing::SavedGame saved;
    saved.gateLevels.assign(6, 0);
    saved.cellBuildCount = 0;
    saved.Write();
    GameScene::Build(kCompactScenePath);
    engine::Driver driver;
    driver.step();

    GateMgr* gates = GateMgr::Instance.get();
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    CarMgr* cars = CarMgr::Instance.get();
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!gates || !pm || !cars || !data || gates->gates().size() != 6) {
        state.SkipWithError("the compact prison did not build");
        return;
    }
    for (int i = 0; i < 6; ++i) data->BuildANewGate(false);
    data->bInJiasuTongdao = true; // the gate boost: 0.2 s a prisoner, so the queues keep moving
    gates->limitWaitPrisoners = 1000;
    gates->stopCarCounts = 1000;
    cars->isStart = false;
    for (engine::GameObject* child : cars->gameObject()->children())
        if (child->GetComponent<Car>()) engine::GameObject::Destroy(child);

    // Prisoners under their own parent, so the prisoner manager can go: no admissions.
    engine::GameObject* crowd = engine::GameObject::Create("Crowd");
    std::vector<Prisoner*> all;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* g = PoolMgr::getInstance()->Spawn(pm->modelPath[static_cast<size_t>(i % 4)], crowd);
        Prisoner* p = g->GetComponent<Prisoner>();
        const engine::Vector3 at = pm->startPoint->transform()->position() + engine::Vector3{0, 0, 0.1f * i};
        p->agent->Warp(at);
        p->modelName = g->name();
        p->SetAgentSpeen(3.5f);
        all.push_back(p);
    }
    engine::GameObject::Destroy(pm->gameObject());
    driver.step();
    EventCenter::AddListener(EventDefine::GateFinishedSendToPM, CallBack<Prisoner*>(&recycle));
    for (Prisoner* p : all) gates->ArrangePrisonToGate(p);
    driver.runFor(20.0f);

    for (auto _ : state) driver.step();
    EventCenter::RemoveListener(EventDefine::GateFinishedSendToPM, CallBack<Prisoner*>(&recycle));
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_PrisonFrame300)->Unit(benchmark::kMicrosecond);

} // namespace
