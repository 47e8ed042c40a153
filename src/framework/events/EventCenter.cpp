// The bus's one table, cleared with each fresh world.
#include "framework/events/EventCenter.h"

#include "engine/World.h"

namespace prison {

std::array<std::unique_ptr<EventCenter::EntryBase>, kEventCount>& EventCenter::table() {
    static std::array<std::unique_ptr<EntryBase>, kEventCount> t;
    return t;
}

void EventCenter::ensureResetHook() {
    static uint64_t generation = ~0ull;
    if (generation == engine::World::Get().generation()) return;
    generation = engine::World::Get().generation();
    for (auto& e : table()) e.reset();
}

std::unique_ptr<EventCenter::EntryBase>& EventCenter::slot(EventDefine e) {
    ensureResetHook();
    const auto i = static_cast<int32_t>(e);
    if (i < 0 || i >= kEventCount) {
        static std::unique_ptr<EntryBase> none;
        none.reset();
        return none;
    }
    return table()[static_cast<size_t>(i)];
}

size_t EventCenter::ListenerCount(EventDefine e) {
    auto& entry = slot(e);
    return entry ? entry->size() : 0;
}

bool EventCenter::HasEntry(EventDefine e) { return static_cast<bool>(slot(e)); }

void EventCenter::Clear() {
    for (auto& e : table()) e.reset();
}

} // namespace prison
