// Component singleton on the persistent object "DDOLGameObject"; cleared when the application quits.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WorldLocal.h"

namespace prison {

template <class T>
class DDOLSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* held = _Instance->get()) return held;
        engine::GameObject* host = engine::GameObject::FindIncludingInactive("DDOLGameObject");
        if (!host || host->isDestroyPending()) {
            host = engine::GameObject::Create("DDOLGameObject");
            engine::GameObject::DontDestroyOnLoad(host);
        }
        T* component = host->AddComponent<T>();
        *_Instance = engine::Ref<T>(component);
        return component;
    }

    // Overriders call this base so the instance is still cleared on quit.
    void OnApplicationQuit() override { _Instance->reset(); }

protected:
    static inline engine::WorldLocal<engine::Ref<T>> _Instance;
};

} // namespace prison
