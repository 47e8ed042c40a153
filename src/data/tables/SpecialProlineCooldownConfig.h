// Row and controller of the configuration table "Data/SpecialProlineCooldownConfig": special-line cool-down seconds by
// time level.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes the cool-downs of the four special lines at one time level, one float column per line.
// The columns are listed one by one because their numbers have gaps, and each has its own getter
// instead of a lookup by index. The controller only binds the row type to DataController.
class SpecialProlineCooldownConfig : public DataRow<SpecialProlineCooldownConfig> {
public:
    static constexpr std::string_view kTableName = "SpecialProlineCooldownConfig";

    static std::span<const DataColumn<SpecialProlineCooldownConfig>> Columns() {
        static constexpr DataColumn<SpecialProlineCooldownConfig> columns[] = {
            {"id", &SpecialProlineCooldownConfig::id},         {"level", &SpecialProlineCooldownConfig::level},
            {"item_3", &SpecialProlineCooldownConfig::item_3}, {"item_6", &SpecialProlineCooldownConfig::item_6},
            {"item_9", &SpecialProlineCooldownConfig::item_9}, {"item_11", &SpecialProlineCooldownConfig::item_11},
        };
        return columns;
    }

    int Level() const { return level; }
    float Item_3() const { return item_3; }
    float Item_6() const { return item_6; }
    float Item_9() const { return item_9; }
    float Item_11() const { return item_11; }

private:
    int level = 0;
    float item_3 = 0;
    float item_6 = 0;
    float item_9 = 0;
    float item_11 = 0;
};

class SpecialProlineCooldownConfigController
    : public DataController<SpecialProlineCooldownConfigController, SpecialProlineCooldownConfig> {};

} // namespace prison
