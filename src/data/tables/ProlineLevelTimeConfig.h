// Row and controller of the configuration table "Data/ProlineLevelTimeConfig": line work-cycle seconds by time level.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlineLevelTimeConfig : public LevelItemsRow<ProlineLevelTimeConfig, float, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineLevelTimeConfig";
};

class ProlineLevelTimeConfigController
    : public DataController<ProlineLevelTimeConfigController, ProlineLevelTimeConfig> {};

} // namespace prison
