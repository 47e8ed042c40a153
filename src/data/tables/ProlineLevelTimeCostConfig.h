// Row and controller of the configuration table "Data/ProlineLevelTimeCostConfig": line time-upgrade prices.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlineLevelTimeCostConfig : public LevelItemsRow<ProlineLevelTimeCostConfig, double, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineLevelTimeCostConfig";
};

class ProlineLevelTimeCostConfigController
    : public DataController<ProlineLevelTimeCostConfigController, ProlineLevelTimeCostConfig> {};

} // namespace prison
