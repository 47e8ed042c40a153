// Row and controller of the configuration table "Data/ProlineLevelMultipleConfig": line milestone multipliers.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlineLevelMultipleConfig : public LevelItemsRow<ProlineLevelMultipleConfig, int, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineLevelMultipleConfig";
};

class ProlineLevelMultipleConfigController
    : public DataController<ProlineLevelMultipleConfigController, ProlineLevelMultipleConfig> {};

} // namespace prison
