// Row and controller of the configuration table "Data/ProlineLevelupCostConfig": line level-up prices.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlineLevelupCostConfig : public LevelItemsRow<ProlineLevelupCostConfig, double, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineLevelupCostConfig";
};

class ProlineLevelupCostConfigController
    : public DataController<ProlineLevelupCostConfigController, ProlineLevelupCostConfig> {};

} // namespace prison
