// Row and controller of the configuration table "Data/SafetyLevelConfig": prison security levels.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes a security-level row: the level, a head count and a cost, with the id coming from
// DataRow. Shared row code reaches the private members through the pointers in Columns, while
// other code reads them through the getters.
class SafetyLevelConfig : public DataRow<SafetyLevelConfig> {
public:
    static constexpr std::string_view kTableName = "SafetyLevelConfig";

    // A new field needs an entry here as well as its member; without one the column list does not
    // mention it.
    static std::span<const DataColumn<SafetyLevelConfig>> Columns() {
        static constexpr DataColumn<SafetyLevelConfig> columns[] = {
            {"id", &SafetyLevelConfig::id},
            {"level", &SafetyLevelConfig::level},
            {"people", &SafetyLevelConfig::people},
            {"cost", &SafetyLevelConfig::cost},
        };
        return columns;
    }

    int Level() const { return level; }
    int People() const { return people; }
    double Cost() const { return cost; }

private:
    int level = 0;
    int people = 0;
    double cost = 0;
};

class SafetyLevelConfigController : public DataController<SafetyLevelConfigController, SafetyLevelConfig> {};

} // namespace prison
