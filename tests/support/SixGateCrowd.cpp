// The six-gate scene.
#include "support/SixGateCrowd.h"

#include <vector>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "support/SavedGame.h"
#include "world/GameScene.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison::testing {

namespace {

// Every prisoner the gates finish goes straight back to the shortest gate queue, so the
// prison keeps 300 prisoners walking, queueing and in service.
void recycle(Prisoner* p) {
    if (GateMgr::Instance) GateMgr::Instance->ArrangePrisonToGate(p);
}

} // namespace

bool BuildSixGateCrowd(engine::Driver& driver) {
    // The rebuild lays out as many gates as both the preference and the game state hold.
    SavedGame saved;
    saved.gateLevels.assign(6, 0);
    saved.cellBuildCount = 0;
    saved.Write();
    GameScene::Build(kCompactScenePath);
    driver.step();

    GateMgr* gates = GateMgr::Instance.get();
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    CarMgr* cars = CarMgr::Instance.get();
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!gates || !pm || !cars || !data || gates->gates().size() != 6) return false;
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
    return true;
}

void EndSixGateCrowd() {
    EventCenter::RemoveListener(EventDefine::GateFinishedSendToPM, CallBack<Prisoner*>(&recycle));
}

} // namespace prison::testing
