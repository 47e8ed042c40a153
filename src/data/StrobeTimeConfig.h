// Row and controller of the configuration table "Data/StrobeTimeConfig": gate speeds.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one level's six rates in single precision, read by getter or by number through
// GetPrisonerRate. Init passes the row to FillRow, and Columns() tells which member goes with
// which column text. Until then all values are 0.
class StrobeTimeConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "StrobeTimeConfig";

    static std::span<const DataColumn<StrobeTimeConfig>> Columns() {
        // Adding a column takes an entry here as well as the member; the getter and the switch
        // below must be extended by hand.
        static constexpr DataColumn<StrobeTimeConfig> columns[] = {
            {"id", &StrobeTimeConfig::id},
            {"level", &StrobeTimeConfig::level},
            {"item_1", &StrobeTimeConfig::item_1},
            {"item_2", &StrobeTimeConfig::item_2},
            {"item_3", &StrobeTimeConfig::item_3},
            {"item_4", &StrobeTimeConfig::item_4},
            {"item_5", &StrobeTimeConfig::item_5},
            {"item_6", &StrobeTimeConfig::item_6},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    float Item_1() const { return item_1; }
    float Item_2() const { return item_2; }
    float Item_3() const { return item_3; }
    float Item_4() const { return item_4; }
    float Item_5() const { return item_5; }
    float Item_6() const { return item_6; }

    // item_1 to item_6 for index 1 to 6 (the gates), 0 for any other index.
    float GetPrisonerRate(int index) const {
        // The index counts from 1: 1 gives item_1 and 6 gives item_6, while 0, 7 and negative
        // numbers fall through to the default.
        switch (index) {
            case 1: return item_1;
            case 2: return item_2;
            case 3: return item_3;
            case 4: return item_4;
            case 5: return item_5;
            case 6: return item_6;
            // Code that divides by the rate has to rule out 0 first, since both an index outside 1
            // to 6 and an unfilled row return it.
            default: return 0;
        }
    }

private:
    int id = 0;
    int level = 0;
    float item_1 = 0;
    float item_2 = 0;
    float item_3 = 0;
    float item_4 = 0;
    float item_5 = 0;
    float item_6 = 0;
};

class StrobeTimeConfigController : public DataController<StrobeTimeConfigController, StrobeTimeConfig> {};

}  // namespace prison
