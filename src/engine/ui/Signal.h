// A list of listeners called in the order added, each removable by the handle it was given.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Barrier.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using ListenerId = uint64_t;
    ListenerId AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    // False when no listener has that handle (already removed).
    bool RemoveListener(ListenerId id) {
        return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Each listener inside the barrier; listeners added or removed meanwhile take effect next time.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy) Guard("UI listener", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
    ListenerId next_ = 1;
};

} // namespace engine
