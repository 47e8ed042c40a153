// The runner object "MonoController", persistent from its creation.
#include "framework/singletons/MonoMgr.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace prison {

MonoMgr::MonoMgr() {
    auto* host = engine::GameObject::Create("MonoController");
    // Persistent at once: a scene switch in the first frame must not take it away.
    engine::GameObject::DontDestroyOnLoad(host);
    controller_ = host->AddComponent<MonoController>();
}

MonoController* MonoMgr::controller() const { return controller_.get(); }

void MonoMgr::AddUpdateListener(CallBack<> listener) {
    if (auto* c = controller()) c->AddUpdateListener(std::move(listener));
}

void MonoMgr::RemoveUpdateListener(const CallBack<>& listener) {
    if (auto* c = controller()) c->RemoveUpdateListener(listener);
}

engine::RoutineHandle MonoMgr::StartCoroutine(engine::Routine routine) {
    auto* c = controller();
    if (!c) {
        engine::Debug::LogError("MonoController is gone; routine not started");
        return nullptr;
    }
    return c->StartCoroutine(std::move(routine));
}

void MonoMgr::StopCoroutine(const engine::RoutineHandle& routine) {
    if (auto* c = controller()) c->StopCoroutine(routine);
}

void MonoMgr::StopAllCoroutines() {
    if (auto* c = controller()) c->StopAllCoroutines();
}

} // namespace prison
