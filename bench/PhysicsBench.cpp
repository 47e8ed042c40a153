// One physics step of 300 walking agents with colliders and the trigger pass (target: at most 8 microseconds).
#include <benchmark/benchmark.h>

#include <vector>

#include "Callgrind.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// One physics step as the frame runs it: the agents move, then the trigger pass.
void stepAgentsAndTriggers(float dt) {
    engine::detail::StepAgents(dt);
    engine::detail::PhysicsWorld::Get().step();
}

using namespace engine;

float coord() { return Random::Range(-90.0f, 90.0f); }

struct Trigger : Component {
    int notices = 0;
    void OnTriggerEnter(Collider*) override { ++notices; }
    void OnTriggerExit(Collider*) override { ++notices; }
};

// Walkers under one manager object (as prisoners are), each with a box collider; 20 sensing
// triggers at walking height on the ray-ignoring layer (doors, the first-release check); with
// `buildings`, 150 building colliders two levels down in 15 blocks.
std::vector<NavMeshAgent*> build(bool buildings) {
    Debug::SetQuiet(true);
    World::Get().Reset(5);
    GameObject::Create("Floor")->AddComponent<WalkableArea>()->setRects({{-100, -100, 100, 100}});
    GameObject* props = GameObject::Create("Props");
    for (int i = 0; buildings && i < 15; ++i) {
        GameObject* block = GameObject::Create("Block", props);
        block->transform()->setLocalPosition({coord(), 0, coord()});
        for (int j = 0; j < 10; ++j) {
            GameObject* room = GameObject::Create("Room", block);
            room->transform()->setLocalPosition({Random::Range(-8.0f, 8.0f), 0, Random::Range(-8.0f, 8.0f)});
            room->transform()->setLocalEulerAngles({0, 90.0f * static_cast<float>(j % 4), 0});
            room->AddComponent<BoxCollider>()->size = {Random::Range(1.0f, 6.0f), 3, Random::Range(1.0f, 6.0f)};
        }
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* door = GameObject::Create("Door", props);
        door->layer = Layers::IgnoreRaycast;
        door->transform()->setLocalPosition({coord(), 1.8f, coord()});
        door->AddComponent<Trigger>();
        auto* c = door->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {6, 2, 6};
    }
    GameObject* mgr = GameObject::Create("PrisonerMgr");
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("Prisoner", mgr);
        g->setTag("Player");
        g->transform()->setPosition({coord(), 1.8f, coord()});
        auto* box = g->AddComponent<BoxCollider>();
        box->center = {0, 0.9f, 0};
        box->size = {0.6f, 1.8f, 0.6f};
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = 2.0f;
        a->SetDestination({coord(), 0, coord()});
        walkers.push_back(a);
    }
    return walkers;
}

void run(benchmark::State& state, bool buildings) {
    const std::vector<NavMeshAgent*> walkers = build(buildings);
    const float dt = 0.02f;
    stepAgentsAndTriggers(dt); // the first step sorts the sweep and fills the shape caches
    PRISON_BENCH_MEASURE_BEGIN();
    for (auto _ : state) {
        stepAgentsAndTriggers(dt);
        for (NavMeshAgent* a : walkers)
            if (!a->hasPath()) a->SetDestination({coord(), 0, coord()});
    }
    PRISON_BENCH_MEASURE_END();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(walkers.size()));
    World::Get().Reset(1);
}

void BM_PhysicsStep300WalkersAndTriggers(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_PhysicsStep300WalkersAndTriggers)->Unit(benchmark::kMicrosecond);
// A fixed count of steps, for instruction counts (Callgrind.h).
BENCHMARK(BM_PhysicsStep300WalkersAndTriggers)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same with the prison's buildings in the overlap pass.
void BM_PhysicsStep300WalkersWithBuildings(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_PhysicsStep300WalkersWithBuildings)->Unit(benchmark::kMicrosecond);

} // namespace
