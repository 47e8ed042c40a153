// A handle to a component read every frame by its holder, which pays for the object's slot and
// flags only after something in the world was destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace prison {

// What a Ref<T> gives, with its last answer kept while World::ownerChanges() stays: a Ref's answer
// changes only when its object is destroyed or freed, and both move that count on. A running
// station's bar is written every frame; the kept pointer spares two cache misses there.
template <class T>
class HeldRef {
    static_assert(std::is_base_of_v<engine::Component, T>);

public:
    HeldRef& operator=(T* object) {
        ref_ = engine::Ref<T>(object);
        at_ = kNone;
        return *this;
    }
    HeldRef& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    T* get() {
        const uint64_t changes = engine::World::ownerChanges();
        if (changes != at_) {
            at_ = changes;
            held_ = ref_.get();
        }
        return held_;
    }

private:
    static constexpr uint64_t kNone = ~uint64_t{0};
    engine::Ref<T> ref_;
    T* held_ = nullptr;
    uint64_t at_ = kNone; // the count when held_ was read
};

} // namespace prison
