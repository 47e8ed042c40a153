// Row and controller of the configuration table "Data/BuildStrobeCostConfig": gate build prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one gate price as a number and a cost, filled by Init from one table line. The controller
// reads the table on the first Instance() call and keeps the rows sorted by id.
class BuildStrobeCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "BuildStrobeCostConfig";

    static std::span<const DataColumn<BuildStrobeCostConfig>> Columns() {
        // The names are the table's column headings, so a renamed heading needs the same change
        // here.
        static constexpr DataColumn<BuildStrobeCostConfig> columns[] = {
            {"id", &BuildStrobeCostConfig::id},
            {"number", &BuildStrobeCostConfig::number},
            {"cost", &BuildStrobeCostConfig::cost},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Number() const { return number; }
    double Cost() const { return cost; }

private:
    int id = 0;
    int number = 0;
    double cost = 0;
};

// With ids 1, 2, 2, 3 in the table, only 1 and 2 are kept.
class BuildStrobeCostConfigController : public DataController<BuildStrobeCostConfigController, BuildStrobeCostConfig> {};

}  // namespace prison
