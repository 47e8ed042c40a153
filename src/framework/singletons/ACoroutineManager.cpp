// Routine host for panels, created before first use and kept across scene loads.
#include "framework/singletons/ACoroutineManager.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/WorldLocal.h"

namespace prison {
namespace {

// Passes each call on to one component on a persistent object, which host() makes when the
// reference held here, one per world, is empty. The callback form nests two routines: wrapper
// starts the given one on the same host, waits on its handle and then hands its last value to the
// callback.
engine::Ref<ACoroutineManager::InnerCoroutine>& heldHost() {
    static engine::WorldLocal<engine::Ref<ACoroutineManager::InnerCoroutine>> host;
    return host.get();
}

engine::Routine wrapper(engine::Routine routine, std::function<void(const std::any&)> callback,
                        ACoroutineManager::InnerCoroutine* host) {
    engine::RoutineHandle inner = host->StartCoroutine(std::move(routine));
    co_yield inner;
    // Without an inner handle the callback gets an empty any, so it should check for a value
    // before casting.
    if (callback) callback(inner ? inner->current() : std::any{});
}

} // namespace

ACoroutineManager::InnerCoroutine* ACoroutineManager::host() {
    if (auto* h = heldHost().get()) return h;
    auto* object = engine::GameObject::Create("ACoroutineManager");
    auto* h = object->AddComponent<InnerCoroutine>();
    engine::GameObject::DontDestroyOnLoad(object);
    heldHost() = h;
    return h;
}

engine::RoutineHandle ACoroutineManager::StartCoroutineTask(engine::Routine routine) {
    return host()->StartCoroutine(std::move(routine));
}

engine::RoutineHandle ACoroutineManager::StartCoroutineTask(engine::Routine routine,
                                                            std::function<void(const std::any&)> callback) {
    auto* h = host();
    return h->StartCoroutine(wrapper(std::move(routine), std::move(callback), h));
}

// Stopping also goes through host(), so it creates the object if there is none yet.
void ACoroutineManager::StopCoroutineTask(const engine::RoutineHandle& routine) { host()->StopCoroutine(routine); }
void ACoroutineManager::StopAllCoroutineTask() { host()->StopAllCoroutines(); }

} // namespace prison
