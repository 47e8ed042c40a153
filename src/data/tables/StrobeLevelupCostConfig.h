// Row and controller of the configuration table "Data/StrobeLevelupCostConfig": gate upgrade prices.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class StrobeLevelupCostConfig : public LevelItemsRow<StrobeLevelupCostConfig, double, 6> {
public:
    static constexpr std::string_view kTableName = "StrobeLevelupCostConfig";

    // item_1 to item_6 for index 1 to 6 (the gates), 0 for any other index.
    double GetCost(int index) const { return ItemAt(index); }
};

class StrobeLevelupCostConfigController
    : public DataController<StrobeLevelupCostConfigController, StrobeLevelupCostConfig> {};

} // namespace prison
