// Row and controller of the configuration table "Data/ProlineLevelMultipleConfig": line milestone multipliers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds the multipliers that apply at one line level, spread over eleven numbered columns. The
// controller splits the table, lets Init copy each cell into the field whose column name matches,
// and files the row by id. Callers then take a row from the controller and pick the getter for the
// column they need.
class ProlineLevelMultipleConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "ProlineLevelMultipleConfig";

    static std::span<const DataColumn<ProlineLevelMultipleConfig>> Columns() {
        // A new column needs an entry here as well as a field and a getter; without the entry
        // FillRow has no link from the heading to the field.
        static constexpr DataColumn<ProlineLevelMultipleConfig> columns[] = {
            {"id", &ProlineLevelMultipleConfig::id},
            {"level", &ProlineLevelMultipleConfig::level},
            {"item_1", &ProlineLevelMultipleConfig::item_1},
            {"item_2", &ProlineLevelMultipleConfig::item_2},
            {"item_3", &ProlineLevelMultipleConfig::item_3},
            {"item_4", &ProlineLevelMultipleConfig::item_4},
            {"item_5", &ProlineLevelMultipleConfig::item_5},
            {"item_6", &ProlineLevelMultipleConfig::item_6},
            {"item_7", &ProlineLevelMultipleConfig::item_7},
            {"item_8", &ProlineLevelMultipleConfig::item_8},
            {"item_9", &ProlineLevelMultipleConfig::item_9},
            {"item_10", &ProlineLevelMultipleConfig::item_10},
            {"item_11", &ProlineLevelMultipleConfig::item_11},
        };
        return columns;
    }

    // The place carries the table path and line number of the row being filled; it may be left out
    // when a row is filled on its own.
    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    int Item_1() const { return item_1; }
    int Item_2() const { return item_2; }
    int Item_3() const { return item_3; }
    int Item_4() const { return item_4; }
    int Item_5() const { return item_5; }
    int Item_6() const { return item_6; }
    int Item_7() const { return item_7; }
    int Item_8() const { return item_8; }
    int Item_9() const { return item_9; }
    int Item_10() const { return item_10; }
    int Item_11() const { return item_11; }

private:
    int id = 0;
    int level = 0;
    // Whole numbers only, and 0 until filled, so a product with an unfilled row's multiplier is 0.
    int item_1 = 0;
    int item_2 = 0;
    int item_3 = 0;
    int item_4 = 0;
    int item_5 = 0;
    int item_6 = 0;
    int item_7 = 0;
    int item_8 = 0;
    int item_9 = 0;
    int item_10 = 0;
    int item_11 = 0;
};

// A row with the wrong number of cells takes id 0, so a second such row counts as a repeat and
// ends the reading there.
class ProlineLevelMultipleConfigController : public DataController<ProlineLevelMultipleConfigController, ProlineLevelMultipleConfig> {};

}  // namespace prison
