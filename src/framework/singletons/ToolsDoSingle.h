// Component singleton on the shared persistent object "NewTool".
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WorldLocal.h"

namespace prison {

// Finds or makes the one T component on an object named "NewTool". The held reference is tried
// first; when it is empty, the host and then the component are looked up before either is created,
// so different T types share one host.
template <class T>
class ToolsDoSingle : public engine::Component {
public:
    static T* Instance() {
        if (T* held = instance->get()) return held;
        engine::GameObject* host = engine::GameObject::FindIncludingInactive("NewTool");
        // A host already due for destruction would take a newly added component with it, so it
        // counts as absent.
        if (!host || host->isDestroyPending()) host = engine::GameObject::Create("NewTool");
        T* component = host->GetComponent<T>();
        if (!component) component = host->AddComponent<T>();
        *instance = engine::Ref<T>(component);
        engine::GameObject::DontDestroyOnLoad(host);
        return component;
    }

protected:
    static inline engine::WorldLocal<engine::Ref<T>> instance;
};

} // namespace prison
