// Internal: the live components of one kind in creation order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>


namespace engine::detail {

// Services that step or search their components keep them here: added on Awake, removed on
// OnDestroy, iterated in creation order (instance ids), never in address order. Hold one in a
// WorldLocal, so that a new world starts with none.
template <class T>
class CreationOrderList {
public:
    const std::vector<T*>& items() const { return items_; }
    void Add(T* c) {
        auto at = std::upper_bound(items_.begin(), items_.end(), c->instanceId(),
                                   [](uint64_t id, const T* x) { return id < x->instanceId(); });
        items_.insert(at, c);
    }
    void Remove(T* c) { std::erase(items_, c); }

private:
    std::vector<T*> items_;
};

} // namespace engine::detail
