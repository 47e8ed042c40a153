// Row and controller of the configuration table "Data/BuildStrobeCostConfig": gate build prices.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Turns text lines into gate price rows and serves them through a per-world controller. Columns()
// ties header names to fields, so the columns may stand in any order in the text, while a second
// row with the same id stops the loading.
class BuildStrobeCostConfig : public DataRow<BuildStrobeCostConfig> {
public:
    static constexpr std::string_view kTableName = "BuildStrobeCostConfig";

    static std::span<const DataColumn<BuildStrobeCostConfig>> Columns() {
        // Static, because the returned span only points at this array.
        static constexpr DataColumn<BuildStrobeCostConfig> columns[] = {
            {"id", &BuildStrobeCostConfig::id},
            {"number", &BuildStrobeCostConfig::number},
            {"cost", &BuildStrobeCostConfig::cost},
        };
        return columns;
    }

    int Number() const { return number; }
    double Cost() const { return cost; }

private:
    int number = 0;
    double cost = 0;
};

class BuildStrobeCostConfigController : public DataController<BuildStrobeCostConfigController, BuildStrobeCostConfig> {
};

} // namespace prison
