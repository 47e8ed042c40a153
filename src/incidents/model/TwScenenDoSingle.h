// Scene singleton base of the incident mode: the T on the scene object named after T.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WorldLocal.h"

namespace prison {

// T names its object with `static constexpr const char* kTypeName`. Inse() returns the stored
// live T; otherwise it takes the T of the scene object of that name (adding T when missing), or
// creates the object with T.
template <class T>
class TwScenenDoSingle : public engine::Component {
public:
    static T* Inse() {
        if (T* held = inse->get(); held && !held->isDestroyPending()) return held;
        engine::GameObject* host = engine::GameObject::FindIncludingInactive(T::kTypeName);
        if (!host || host->isDestroyPending()) host = engine::GameObject::Create(T::kTypeName);
        T* t = host->template GetComponent<T>();
        if (!t) t = host->template AddComponent<T>();
        *inse = engine::Ref<T>(t);
        return t;
    }

protected:
    static inline engine::WorldLocal<engine::Ref<T>> inse;
};

} // namespace prison
