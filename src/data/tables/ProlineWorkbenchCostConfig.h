// Row and controller of the configuration table "Data/ProlineWorkbenchCostConfig": workstation prices.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

// Shapes the price row entirely through ItemColumnsRow: eleven items of type double, and a second
// column that kSecondColumn names and ToolTotal hands out as an int. The controller adds no
// behaviour of its own.
class ProlineWorkbenchCostConfig : public ItemColumnsRow<ProlineWorkbenchCostConfig, double, 11> {
public:
    static constexpr std::string_view kTableName = "ProlineWorkbenchCostConfig";
    static constexpr std::string_view kSecondColumn = "toolTotal";

    int ToolTotal() const { return Second(); }
};

class ProlineWorkbenchCostConfigController
    : public DataController<ProlineWorkbenchCostConfigController, ProlineWorkbenchCostConfig> {};

} // namespace prison
