// The registry of world-local slots, walked by World::Reset.
#include "engine/WorldLocal.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::vector<detail::WorldLocalSlot*>& slots() {
    static std::vector<detail::WorldLocalSlot*> list;
    return list;
}

} // namespace

namespace detail {

WorldLocalSlot::WorldLocalSlot() { slots().push_back(this); }

WorldLocalSlot::~WorldLocalSlot() {
    auto& list = slots();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void dropWorldLocals() {
    // Slots may be added meanwhile (a function-local static first reached by a destructor):
    // walk by index, and again while a destructor has made a value anew.
    auto& list = slots();
    for (int pass = 0; pass < 8; ++pass) {
        bool dropped = false;
        for (size_t i = list.size(); i-- > 0;) {
            if (i >= list.size() || !list[i]->holds()) continue;
            dropped = true;
            list[i]->drop();
        }
        if (!dropped) return;
    }
    Debug::LogError("world reset: world-local values keep making each other");
}

} // namespace detail

} // namespace engine
