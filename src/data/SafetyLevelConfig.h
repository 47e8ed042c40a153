// Row and controller of the configuration table "Data/SafetyLevelConfig": prison security levels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Carries one row that links a level to a head count and a cost. Init hands the object to FillRow
// with the cells and column names, Columns() gives the text-to-member pairs, and callers can then
// only read.
class SafetyLevelConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "SafetyLevelConfig";

    static std::span<const DataColumn<SafetyLevelConfig>> Columns() {
        // Each text must match its member's meaning: swapping the pointers of two int columns
        // would still compile.
        static constexpr DataColumn<SafetyLevelConfig> columns[] = {
            {"id", &SafetyLevelConfig::id},
            {"level", &SafetyLevelConfig::level},
            {"people", &SafetyLevelConfig::people},
            {"cost", &SafetyLevelConfig::cost},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    int People() const { return people; }
    double Cost() const { return cost; }

private:
    int id = 0;
    int level = 0;
    int people = 0;
    // Starts at 0 like the integers, so a row that was never filled reads as costing nothing.
    double cost = 0;
};

class SafetyLevelConfigController : public DataController<SafetyLevelConfigController, SafetyLevelConfig> {};

}  // namespace prison
