// The bus's one table, one per world.
#include "framework/events/EventCenter.h"

#include "engine/WorldLocal.h"

namespace prison {

// A fresh world starts with an empty table.
std::array<std::unique_ptr<EventCenter::EntryBase>, kEventCount>& EventCenter::table() {
    static engine::WorldLocal<std::array<std::unique_ptr<EntryBase>, kEventCount>> t;
    return t.get();
}

std::unique_ptr<EventCenter::EntryBase>& EventCenter::slot(EventDefine e) {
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
