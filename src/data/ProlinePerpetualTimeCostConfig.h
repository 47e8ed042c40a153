// Row and controller of the configuration table "Data/ProlinePerpetualTimeCostConfig": diamond prices of the permanent time cut.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one row of the table as three integers that start at 0 and have no setters. Init fills
// them by passing the row, its cells and the column names to FillRow, while Columns() pairs each
// column text with its member. The controller adds no code of its own to DataController.
class ProlinePerpetualTimeCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "ProlinePerpetualTimeCostConfig";

    static std::span<const DataColumn<ProlinePerpetualTimeCostConfig>> Columns() {
        // Static storage keeps the returned span valid after the call; a plain local array would
        // leave it dangling.
        static constexpr DataColumn<ProlinePerpetualTimeCostConfig> columns[] = {
            {"id", &ProlinePerpetualTimeCostConfig::id},
            {"number", &ProlinePerpetualTimeCostConfig::number},
            {"diamond", &ProlinePerpetualTimeCostConfig::diamond},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Number() const { return number; }
    int Diamond() const { return diamond; }

private:
    int id = 0;
    int number = 0;
    int diamond = 0;
};

class ProlinePerpetualTimeCostConfigController : public DataController<ProlinePerpetualTimeCostConfigController, ProlinePerpetualTimeCostConfig> {};

}  // namespace prison
