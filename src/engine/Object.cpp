// Instance ids for engine objects and the slot table behind Ref.
#include "engine/Object.h"

#include <vector>

#include "engine/ProcessSettings.h"

namespace engine {
namespace {
// Every world numbers its objects from 1 again, so that runs of one seed match.
uint64_t& nextInstanceId() {
    static ProcessSetting<uint64_t> next("object ids", 1);
    return next.get();
}
// Slots are reused (their generation tells the uses apart) and never freed, also not at exit:
// objects may go after every static is gone. Growth moves the array, and only between reads.
struct RefTable {
    std::vector<detail::RefSlot> slots;
    std::vector<uint32_t> free;
};
RefTable& refTable() {
    static auto* table = new RefTable;
    return *table;
}
} // namespace

Object::Object() : id_(nextInstanceId()++) {
    RefTable& t = refTable();
    if (!t.free.empty()) {
        refSlot_ = t.free.back();
        t.free.pop_back();
    } else {
        refSlot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        detail::refSlots = t.slots.data();
    }
}

Object::~Object() {
    RefTable& t = refTable();
    ++t.slots[refSlot_].generation;
    t.free.push_back(refSlot_);
}

} // namespace engine
