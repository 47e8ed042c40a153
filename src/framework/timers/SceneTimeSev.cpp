// The scene timer service's home and end.
#include "framework/timers/SceneTimeSev.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace prison {

// Hands out the scene's timer service from a cached reference, finding or creating its host again
// once the cached service is gone or about to be destroyed.
SceneTimeSev* SceneTimeSev::Instance() {
    if (SceneTimeSev* held = instance.get(); held && !held->isDestroyPending()) return held;
    engine::GameObject* host = engine::GameObject::FindIncludingInactive("SceneTools");
    if (!host || host->isDestroyPending()) {
        engine::Debug::LogError("SceneTimeSev: the scene has no object \"SceneTools\"; one is created");
        host = engine::GameObject::Create("SceneTools");
    }
    // A component already on the host is reused, so no second service gets added.
    SceneTimeSev* service = host->GetComponent<SceneTimeSev>();
    if (!service) service = host->AddComponent<SceneTimeSev>();
    instance = engine::Ref<SceneTimeSev>(service);
    return service;
}

void SceneTimeSev::OnDestroy() { timers_.ClearAllwork(); }

} // namespace prison
