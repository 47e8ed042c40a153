// Internal: the live components of one kind in creation order, emptied when the world is reset.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/World.h"

namespace engine::detail {

// Services that step or search their components keep them here: added on Awake, removed on
// OnDestroy, iterated in creation order (instance ids), never in address order.
template <class T>
class CreationOrderList {
public:
    const std::vector<T*>& items() {
        check();
        return items_;
    }
    void Add(T* c) {
        check();
        auto at = std::upper_bound(items_.begin(), items_.end(), c->instanceId(),
                                   [](uint64_t id, const T* x) { return id < x->instanceId(); });
        items_.insert(at, c);
    }
    void Remove(T* c) {
        check();
        std::erase(items_, c);
    }

private:
    void check() {
        const uint64_t g = World::Get().generation();
        if (generation_ == g) return;
        generation_ = g;
        items_.clear();
    }
    uint64_t generation_ = ~0ull;
    std::vector<T*> items_;
};

} // namespace engine::detail
