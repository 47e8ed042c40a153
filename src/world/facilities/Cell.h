// A cell of the cell block: one or two bunk beds below it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "world/facilities/CellBed.h"

namespace prison {

// On the pooled "Prefabs/Building/Cell" model (which holds one bed). Each operation reads the
// beds in hierarchy order; the reading is kept while the cell's subtree stays as it was.
class Cell : public engine::Component {
public:
    std::vector<engine::Ref<CellBed>> cellBeds; // the last reading

    // Every bed has both berths reserved (true for a cell without beds).
    bool IsCellFull();
    int GetCellBedCount();
    // The position of the first bed (the cell's own without one).
    engine::Vector3 GetFirstBedPosition();
    // Reads the beds into `cellBeds`.
    std::vector<engine::Ref<CellBed>>& ReadBeds();

private:
    uint64_t bedsVersion_ = 0; // the subtree version of the last reading
    bool bedsRead_ = false;
};

} // namespace prison
