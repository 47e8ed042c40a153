// Row and controller of the configuration table "Data/BuildProlineCostConfig": line build prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one price for building a line: the line's number and its cost. The controller fills the
// row through Init and then stores it by id, after which it is only read.
class BuildProlineCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "BuildProlineCostConfig";

    static std::span<const DataColumn<BuildProlineCostConfig>> Columns() {
        static constexpr DataColumn<BuildProlineCostConfig> columns[] = {
            {"id", &BuildProlineCostConfig::id},
            {"prolineNumber", &BuildProlineCostConfig::prolineNumber},
            {"cost", &BuildProlineCostConfig::cost},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int ProlineNumber() const { return prolineNumber; }
    double Cost() const { return cost; }

private:
    int id = 0;
    int prolineNumber = 0;
    // A double, so a price can have a fraction or go beyond the int range.
    double cost = 0;
};

// Rows are keyed by id, not by prolineNumber; finding a price by line number means going through
// DataDic().
class BuildProlineCostConfigController : public DataController<BuildProlineCostConfigController, BuildProlineCostConfig> {};

}  // namespace prison
