// A cell of the cell block: one or two bunk beds below it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "world/facilities/CellBed.h"

namespace prison {

// On the pooled "Prefabs/Building/Cell" model (which holds one bed). The beds are read afresh
// by each operation, in hierarchy order.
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
};

} // namespace prison
