// A cell's beds in hierarchy order, read again when its subtree changed.
#include "world/facilities/Cell.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace prison {

// Answers questions about a cell's beds from a cached list that is rebuilt when the subtree
// version of the cell's object changes. The other methods go through ReadBeds first, so a bed
// spawned below the cell is seen at the next call.
std::vector<engine::Ref<CellBed>>& Cell::ReadBeds() {
    const uint64_t version = gameObject()->subtreeVersion();
    // The flag covers the first call, when a subtree version of 0 would match the initial
    // bedsVersion_.
    if (bedsRead_ && bedsVersion_ == version) return cellBeds;
    bedsRead_ = true;
    bedsVersion_ = version;
    cellBeds.clear();
    for (CellBed* b : gameObject()->GetComponentsInChildren<CellBed>()) cellBeds.emplace_back(b);
    return cellBeds;
}

bool Cell::IsCellFull() {
    for (const auto& b : ReadBeds())
        if (!b->isUpOrder || !b->isDownOrder) return false;
    return true;
}

int Cell::GetCellBedCount() { return static_cast<int>(ReadBeds().size()); }

engine::Vector3 Cell::GetFirstBedPosition() {
    const auto& beds = ReadBeds();
    return beds.empty() ? transform()->position() : beds.front()->transform()->position();
}

} // namespace prison
