// Frame loop and event bus costs.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/events/EventCenter.h"
#include "support/GameTest.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    prison::testing::ResetProcessState();
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Ticker>();
    engine::World::Get().Step(1.0f / 30.0f); // starts
    for (auto _ : state) engine::World::Get().Step(1.0f / 30.0f);
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

struct Sink {
    int sum = 0;
    void On(int v) { sum += v; }
};

void BM_BroadcastIntTo10Listeners(benchmark::State& state) {
    prison::testing::ResetProcessState();
    Sink sinks[10];
    for (auto& s : sinks) prison::EventCenter::Listen<prison::EventDefine::PLLineBuild>(&s, &Sink::On);
    for (auto _ : state) prison::EventCenter::Send<prison::EventDefine::PLLineBuild>(1);
    state.SetItemsProcessed(state.iterations() * 10); // items = listener calls
    benchmark::DoNotOptimize(sinks[0].sum);
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_BroadcastIntTo10Listeners);

} // namespace
