// One physics step of a full prison: 300 walking agents with colliders, the buildings, and the trigger pass (target: at
// most 8 microseconds).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsStep.h"

namespace {

using namespace engine;

struct Prison {
    std::vector<NavMeshAgent*> walkers;
};

float coord() { return Random::Range(-90.0f, 90.0f); }

// Walkers under one manager object (as prisoners are), each with its box collider; 150 building
// colliders two levels down; 20 sensing triggers (doors, a first-release check) on the ray-ignoring layer.
Prison build() {
    Debug::SetQuiet(true);
    World::Get().Reset(5);
    Prison p;
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<WalkableArea>()->rects = {{-100, -100, 100, 100}};
    GameObject* buildings = GameObject::Create("Buildings");
    for (int i = 0; i < 15; ++i) {
        GameObject* block = GameObject::Create("Block", buildings);
        block->transform()->setLocalPosition({coord(), 0, coord()});
        for (int j = 0; j < 10; ++j) {
            GameObject* room = GameObject::Create("Room", block);
            room->transform()->setLocalPosition({Random::Range(-8.0f, 8.0f), 0, Random::Range(-8.0f, 8.0f)});
            room->transform()->setLocalEulerAngles({0, 90.0f * static_cast<float>(j % 4), 0});
            room->AddComponent<BoxCollider>()->size = {Random::Range(1.0f, 6.0f), 3, Random::Range(1.0f, 6.0f)};
        }
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* door = GameObject::Create("Door", buildings);
        door->layer = Layers::IgnoreRaycast;
        door->transform()->setLocalPosition({coord(), 0, coord()});
        auto* c = door->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {3, 2, 1};
    }
    GameObject* mgr = GameObject::Create("PrisonerMgr");
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("Prisoner", mgr);
        g->setTag("Player");
        g->transform()->setPosition({coord(), 1.8f, coord()});
        auto* box = g->AddComponent<BoxCollider>();
        box->center = {0, 0.9f, 0};
        box->size = {0.6f, 1.8f, 0.6f};
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = 2.0f;
        p.walkers.push_back(a);
    }
    return p;
}

void BM_PhysicsStep300Walkers(benchmark::State& state) {
    Prison p = build();
    for (NavMeshAgent* a : p.walkers) a->SetDestination({coord(), 0, coord()});
    const float dt = 0.02f;
    detail::StepAgentsAndTriggers(dt); // first sort of the sweep
    for (auto _ : state) {
        detail::StepAgentsAndTriggers(dt);
        for (NavMeshAgent* a : p.walkers)
            if (!a->hasPath()) a->SetDestination({coord(), 0, coord()});
    }
    state.SetItemsProcessed(state.iterations() * 300);
    World::Get().Reset(1);
}
BENCHMARK(BM_PhysicsStep300Walkers)->Unit(benchmark::kMicrosecond);

} // namespace
