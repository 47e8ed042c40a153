// Finding a panel's or a point's parts by name below it: depth-first, inactive objects included, objects on their
// way out skipped.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace prison::incidents {

inline engine::GameObject* FindBelow(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::GameObject* c : root->children()) {
        if (c->name() == name && !c->isDestroyPending()) return c;
        if (engine::GameObject* g = FindBelow(c, name)) return g;
    }
    return nullptr;
}

// The component T of the first object of that name below root; empty when there is none.
template <class T>
engine::Ref<T> ComponentBelow(engine::GameObject* root, std::string_view name) {
    engine::GameObject* g = FindBelow(root, name);
    return engine::Ref<T>(g ? g->GetComponent<T>() : nullptr);
}

} // namespace prison::incidents
