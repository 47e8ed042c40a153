// Row and controller of the configuration table "Data/ProlineOutputConfig": line base income per minute.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class ProlineOutputConfig : public LevelItemsRow<ProlineOutputConfig, double, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineOutputConfig";
};

class ProlineOutputConfigController : public DataController<ProlineOutputConfigController, ProlineOutputConfig> {};

} // namespace prison
