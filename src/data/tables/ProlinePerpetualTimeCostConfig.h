// Row and controller of the configuration table "Data/ProlinePerpetualTimeCostConfig": diamond prices of the permanent
// time cut.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes a row with two whole numbers beside the id it inherits from DataRow. Columns pairs
// each column name with a pointer to the member that holds its value, which lets shared row code
// reach the private fields; the getters only read them. The controller binds this row type to the
// generic DataController.
class ProlinePerpetualTimeCostConfig : public DataRow<ProlinePerpetualTimeCostConfig> {
public:
    static constexpr std::string_view kTableName = "ProlinePerpetualTimeCostConfig";

    static std::span<const DataColumn<ProlinePerpetualTimeCostConfig>> Columns() {
        // Static, because the returned span only points at the array.
        static constexpr DataColumn<ProlinePerpetualTimeCostConfig> columns[] = {
            {"id", &ProlinePerpetualTimeCostConfig::id},
            {"number", &ProlinePerpetualTimeCostConfig::number},
            {"diamond", &ProlinePerpetualTimeCostConfig::diamond},
        };
        return columns;
    }

    int Number() const { return number; }
    int Diamond() const { return diamond; }

private:
    int number = 0;
    int diamond = 0;
};

class ProlinePerpetualTimeCostConfigController
    : public DataController<ProlinePerpetualTimeCostConfigController, ProlinePerpetualTimeCostConfig> {};

} // namespace prison
