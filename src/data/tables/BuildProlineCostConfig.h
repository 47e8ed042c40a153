// Row and controller of the configuration table "Data/BuildProlineCostConfig": line build prices.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Binds a three-column price table to typed rows and finds them by id. The controller's first
// Instance() loads the text, each row's Init matches header names against Columns(), and
// GetDataById then returns the row or null.
class BuildProlineCostConfig : public DataRow<BuildProlineCostConfig> {
public:
    static constexpr std::string_view kTableName = "BuildProlineCostConfig";

    static std::span<const DataColumn<BuildProlineCostConfig>> Columns() {
        // Naming id through this class, not through DataRow, is what gives access to the protected
        // base field.
        static constexpr DataColumn<BuildProlineCostConfig> columns[] = {
            {"id", &BuildProlineCostConfig::id},
            {"prolineNumber", &BuildProlineCostConfig::prolineNumber},
            {"cost", &BuildProlineCostConfig::cost},
        };
        return columns;
    }

    int ProlineNumber() const { return prolineNumber; }
    double Cost() const { return cost; }

private:
    int prolineNumber = 0;
    double cost = 0;
};

class BuildProlineCostConfigController
    : public DataController<BuildProlineCostConfigController, BuildProlineCostConfig> {};

} // namespace prison
