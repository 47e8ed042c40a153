// The bus's one table, one per world.
#include "framework/events/EventCenter.h"

#include "engine/Barrier.h"
#include "engine/WorldLocal.h"

namespace prison {

struct EventCenter::Table {
    std::array<std::unique_ptr<EntryBase>, kEventCount> entries;
    // Listeners dropped because their owners died, per event, until their owners remove them.
    std::array<std::vector<ListenerIdentity>, kEventCount> pruned;
};

// A fresh world starts with an empty table. Never destroyed: at exit the last objects go after
// the statics, and their subscriptions still remove themselves.
EventCenter::Table& EventCenter::table() {
    static auto* t = new engine::WorldLocal<Table>();
    return t->get();
}

void EventCenter::notePruned(EventDefine e, ListenerIdentity who) {
    const auto i = static_cast<int32_t>(e);
    if (i < 0 || i >= kEventCount) return;
    auto& list = table().pruned[static_cast<size_t>(i)];
    // Owners that never remove their listeners (the design has three) must not grow it without end.
    constexpr size_t kKept = 256;
    if (list.size() >= kKept) list.erase(list.begin());
    list.push_back(std::move(who));
}

bool EventCenter::takePruned(EventDefine e, const ListenerIdentity& who) {
    const auto i = static_cast<int32_t>(e);
    if (i < 0 || i >= kEventCount) return false;
    auto& list = table().pruned[static_cast<size_t>(i)];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == who) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void EventCenter::Subscriptions::Clear() noexcept {
    auto removals = std::move(removals_);
    removals_.clear();
    for (size_t i = removals.size(); i-- > 0;) engine::Guard("removing a listener", removals[i]);
}

std::unique_ptr<EventCenter::EntryBase>& EventCenter::slot(EventDefine e) {
    const auto i = static_cast<int32_t>(e);
    if (i < 0 || i >= kEventCount) {
        static std::unique_ptr<EntryBase> none;
        none.reset();
        return none;
    }
    return table().entries[static_cast<size_t>(i)];
}

size_t EventCenter::ListenerCount(EventDefine e) {
    auto& entry = slot(e);
    return entry ? entry->size() : 0;
}

bool EventCenter::HasEntry(EventDefine e) { return static_cast<bool>(slot(e)); }

void EventCenter::Clear() { table() = Table{}; }

} // namespace prison
