// Row and controller of the configuration table "Data/ProlineLevelupCostConfig": line level-up prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds the prices of one line level, one for each of eleven numbered columns. Init fills the row
// from a table line by column name, and the controller stores it under its id, not under its
// level. A buyer's code gets the row from the controller, checks it for null and reads the price
// from the matching getter.
class ProlineLevelupCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "ProlineLevelupCostConfig";

    // The span covers static data shared by all rows, so calling this for each row builds nothing
    // new.
    static std::span<const DataColumn<ProlineLevelupCostConfig>> Columns() {
        static constexpr DataColumn<ProlineLevelupCostConfig> columns[] = {
            {"id", &ProlineLevelupCostConfig::id},
            {"level", &ProlineLevelupCostConfig::level},
            {"item_1", &ProlineLevelupCostConfig::item_1},
            {"item_2", &ProlineLevelupCostConfig::item_2},
            {"item_3", &ProlineLevelupCostConfig::item_3},
            {"item_4", &ProlineLevelupCostConfig::item_4},
            {"item_5", &ProlineLevelupCostConfig::item_5},
            {"item_6", &ProlineLevelupCostConfig::item_6},
            {"item_7", &ProlineLevelupCostConfig::item_7},
            {"item_8", &ProlineLevelupCostConfig::item_8},
            {"item_9", &ProlineLevelupCostConfig::item_9},
            {"item_10", &ProlineLevelupCostConfig::item_10},
            {"item_11", &ProlineLevelupCostConfig::item_11},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        // Passes the row itself, so FillRow can write to the fields that Columns() points to.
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
    double Item_7() const { return item_7; }
    double Item_8() const { return item_8; }
    double Item_9() const { return item_9; }
    double Item_10() const { return item_10; }
    double Item_11() const { return item_11; }

private:
    int id = 0;
    int level = 0;
    // Doubles leave room for large prices: 3000000000 is above the int limit of 2147483647 but is
    // held exactly here. Whole numbers stay exact up to 2 to the power of 53.
    double item_1 = 0;
    double item_2 = 0;
    double item_3 = 0;
    double item_4 = 0;
    double item_5 = 0;
    double item_6 = 0;
    double item_7 = 0;
    double item_8 = 0;
    double item_9 = 0;
    double item_10 = 0;
    double item_11 = 0;
};

// A missing table resource leaves the map empty, so each lookup returns null rather than a row
// with zero prices.
class ProlineLevelupCostConfigController : public DataController<ProlineLevelupCostConfigController, ProlineLevelupCostConfig> {};

}  // namespace prison
