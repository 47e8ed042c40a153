// Row and controller of the configuration table "Data/ProlineLevelTimeConfig": line work-cycle seconds by time level.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds the work-cycle seconds for one time level, in eleven numbered columns. Rows are built
// once, when the controller first loads the table: Init fills the fields by column name, and the
// finished row is moved into a map keyed by id. Later reads go through the getters and do not
// touch the table text again.
class ProlineLevelTimeConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "ProlineLevelTimeConfig";

    // The list names private fields through member pointers, which works because it is built
    // inside the class; code outside reads values through the getters.
    static std::span<const DataColumn<ProlineLevelTimeConfig>> Columns() {
        static constexpr DataColumn<ProlineLevelTimeConfig> columns[] = {
            {"id", &ProlineLevelTimeConfig::id},
            {"level", &ProlineLevelTimeConfig::level},
            {"item_1", &ProlineLevelTimeConfig::item_1},
            {"item_2", &ProlineLevelTimeConfig::item_2},
            {"item_3", &ProlineLevelTimeConfig::item_3},
            {"item_4", &ProlineLevelTimeConfig::item_4},
            {"item_5", &ProlineLevelTimeConfig::item_5},
            {"item_6", &ProlineLevelTimeConfig::item_6},
            {"item_7", &ProlineLevelTimeConfig::item_7},
            {"item_8", &ProlineLevelTimeConfig::item_8},
            {"item_9", &ProlineLevelTimeConfig::item_9},
            {"item_10", &ProlineLevelTimeConfig::item_10},
            {"item_11", &ProlineLevelTimeConfig::item_11},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    // The column is part of the getter's name, so code that has a column number at run time must
    // choose among the eleven getters itself.
    float Item_1() const { return item_1; }
    float Item_2() const { return item_2; }
    float Item_3() const { return item_3; }
    float Item_4() const { return item_4; }
    float Item_5() const { return item_5; }
    float Item_6() const { return item_6; }
    float Item_7() const { return item_7; }
    float Item_8() const { return item_8; }
    float Item_9() const { return item_9; }
    float Item_10() const { return item_10; }
    float Item_11() const { return item_11; }

private:
    int id = 0;
    int level = 0;
    // Seconds are floats, so a cycle such as 2.5 keeps its fraction. The value is 0 before
    // filling, so check for it before dividing by a cycle time.
    float item_1 = 0;
    float item_2 = 0;
    float item_3 = 0;
    float item_4 = 0;
    float item_5 = 0;
    float item_6 = 0;
    float item_7 = 0;
    float item_8 = 0;
    float item_9 = 0;
    float item_10 = 0;
    float item_11 = 0;
};

// Pointers to rows last until the table is loaded again or the instance is reset, since both clear
// the map.
class ProlineLevelTimeConfigController : public DataController<ProlineLevelTimeConfigController, ProlineLevelTimeConfig> {};

}  // namespace prison
