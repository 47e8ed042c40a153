// Row and controller of the configuration table "Data/StrobeLevelupCostConfig": gate upgrade prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one level's six prices and lets callers read them by getter or by number through GetCost.
// Init fills the row through FillRow, with Columns() pairing column texts and members. The prices
// are 0 until then.
class StrobeLevelupCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "StrobeLevelupCostConfig";

    static std::span<const DataColumn<StrobeLevelupCostConfig>> Columns() {
        // The array outlives the call because it is static, which the returned span relies on.
        static constexpr DataColumn<StrobeLevelupCostConfig> columns[] = {
            {"id", &StrobeLevelupCostConfig::id},
            {"level", &StrobeLevelupCostConfig::level},
            {"item_1", &StrobeLevelupCostConfig::item_1},
            {"item_2", &StrobeLevelupCostConfig::item_2},
            {"item_3", &StrobeLevelupCostConfig::item_3},
            {"item_4", &StrobeLevelupCostConfig::item_4},
            {"item_5", &StrobeLevelupCostConfig::item_5},
            {"item_6", &StrobeLevelupCostConfig::item_6},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    double Item_1() const { return item_1; }
    double Item_2() const { return item_2; }
    double Item_3() const { return item_3; }
    double Item_4() const { return item_4; }
    double Item_5() const { return item_5; }
    double Item_6() const { return item_6; }

    // item_1 to item_6 for index 1 to 6 (the gates), 0 for any other index.
    double GetCost(int index) const {
        // Numbers start at 1, matching the member names: GetCost(3) gives item_3, while GetCost(0)
        // and GetCost(7) both give 0. A caller counting from 0 has to add 1 first.
        switch (index) {
            case 1: return item_1;
            case 2: return item_2;
            case 3: return item_3;
            case 4: return item_4;
            case 5: return item_5;
            case 6: return item_6;
            // A stored price of 0 gives the same result, so a caller must check the index itself
            // before reading 0 as a price.
            default: return 0;
        }
    }

private:
    int id = 0;
    int level = 0;
    double item_1 = 0;
    double item_2 = 0;
    double item_3 = 0;
    double item_4 = 0;
    double item_5 = 0;
    double item_6 = 0;
};

class StrobeLevelupCostConfigController : public DataController<StrobeLevelupCostConfigController, StrobeLevelupCostConfig> {};

}  // namespace prison
