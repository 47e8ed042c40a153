// Row and controller of the configuration table "Data/ProlinePerpetualIncomeCostConfig": diamond prices of the
// permanent income bonus.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlinePerpetualIncomeCostConfig : public LevelItemsRow<ProlinePerpetualIncomeCostConfig, int, 11> {
public:
    static constexpr std::string_view kTableName = "ProlinePerpetualIncomeCostConfig";
};

class ProlinePerpetualIncomeCostConfigController
    : public DataController<ProlinePerpetualIncomeCostConfigController, ProlinePerpetualIncomeCostConfig> {};

} // namespace prison
