// Frame loop and event bus costs: the engine's own overhead with a prison's worth of objects.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/LoopbackDateServer.h"
#include "engine/World.h"
#include "framework/events/EventCenter.h"
#include "support/GameTest.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Stepper : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// A plain component with no frame callbacks (a prop's marker, a renderer stand-in).
struct Marker : engine::Component {};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    prison::testing::ResetProcessState();
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Ticker>();
    engine::World::Get().Step(kFrame); // starts
    for (auto _ : state) engine::World::Get().Step(kFrame);
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

// About what a full prison holds: 100 roots (facilities, lines) of 29 children each, three
// levels deep; a third of the objects update, one in ten steps physics, the rest are props;
// a tenth sit inactive in pools.
void BM_FrameWith3000Objects(benchmark::State& state) {
    prison::testing::ResetProcessState();
    int n = 0;
    for (int r = 0; r < 100; ++r) {
        engine::GameObject* root = engine::GameObject::Create("root");
        engine::GameObject* group = root;
        for (int c = 0; c < 29; ++c) {
            if (c % 10 == 0) group = engine::GameObject::Create("group", root);
            engine::GameObject* g = engine::GameObject::Create("o", group);
            if (n % 3 == 0) g->AddComponent<Ticker>();
            if (n % 10 == 0) g->AddComponent<Stepper>();
            g->AddComponent<Marker>();
            if (n % 10 == 5) g->SetActive(false);
            ++n;
        }
    }
    engine::World::Get().Step(kFrame); // starts
    for (auto _ : state) engine::World::Get().Step(kFrame);
    state.counters["objects"] = static_cast<double>(engine::World::Get().objects().size());
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_FrameWith3000Objects);

// An empty frame with the loopback date source listening and no time check in flight.
void BM_IdleFrameWithLoopbackDateSource(benchmark::State& state) {
    prison::testing::ResetProcessState();
    if (engine::LoopbackDateServer::Start().empty()) state.SkipWithError("no loopback socket");
    for (auto _ : state) engine::World::Get().Step(kFrame);
    prison::testing::ResetProcessState();
}
BENCHMARK(BM_IdleFrameWithLoopbackDateSource);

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
