// The world-local slots and the process-settings reset registry.
#include "engine/ProcessSettings.h"

#include <algorithm>
#include <vector>

#include "engine/Barrier.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> restore;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

std::vector<detail::WorldLocalSlot*>& slots() {
    static std::vector<detail::WorldLocalSlot*> list;
    return list;
}

} // namespace

void ResetRegistry::Add(std::string name, std::function<void()> restore) {
    entries().push_back({std::move(name), std::move(restore)});
}

void ResetRegistry::RunAll() {
    // An entry may register another setting on its way: walk by index.
    for (size_t i = 0; i < entries().size(); ++i) {
        auto restore = entries()[i].restore;
        Guard("reset of " + entries()[i].name, restore);
    }
}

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
