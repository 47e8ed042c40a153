// Spawn from a pool that holds an idle instance (target: at most 1 microsecond).
#include <benchmark/benchmark.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/singletons/PoolMgr.h"
#include "support/GameTest.h"

namespace {

constexpr const char* kPath = "Prefabs/Role/Prisoner";

// A prisoner-sized template: a root with an agent and two children, one of them hidden.
prison::PoolMgr* makePool() {
    engine::Debug::SetQuiet(true);
    prison::testing::ResetProcessState();
    engine::TemplateNode root;
    root.name = "Prisoner";
    root.components.push_back(
        {"NavMeshAgent", true,
         std::make_shared<const nlohmann::json>(nlohmann::json{{"speed", 3.5}, {"stoppingDistance", 0.2}})});
    engine::TemplateNode body;
    body.name = "Body";
    engine::TemplateNode bubble;
    bubble.name = "Bubble";
    bubble.active = false;
    root.children = {body, bubble};
    engine::Resources::AddTemplate(kPath, std::make_shared<engine::Template>(kPath, root));
    return engine::GameObject::Create("Game")->AddComponent<prison::PoolMgr>();
}

// Parks a batch of instances, times their spawns, and parks them again untimed.
void BM_SpawnIdleInstance(benchmark::State& state) {
    constexpr int kBatch = 16; // a pool holds a handful of idle prisoners
    prison::PoolMgr* pool = makePool();
    engine::GameObject* parent = engine::GameObject::Create("Road");
    pool->InitPool(kPath, kBatch);
    std::vector<engine::GameObject*> out;
    out.reserve(kBatch);
    for (auto _ : state) {
        out.push_back(pool->Spawn(kPath, parent));
        if (out.size() == kBatch) {
            state.PauseTiming();
            for (engine::GameObject* g : out) pool->Unspawn(kPath, g);
            out.clear();
            state.ResumeTiming();
        }
    }
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_SpawnIdleInstance);

// A spawn and its return, back to back.
void BM_SpawnUnspawnPair(benchmark::State& state) {
    prison::PoolMgr* pool = makePool();
    engine::GameObject* parent = engine::GameObject::Create("Road");
    pool->InitPool(kPath, 1);
    for (auto _ : state) {
        engine::GameObject* g = pool->Spawn(kPath, parent);
        benchmark::DoNotOptimize(g);
        pool->Unspawn(kPath, g);
    }
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_SpawnUnspawnPair);

} // namespace
