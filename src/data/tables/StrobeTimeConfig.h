// Row and controller of the configuration table "Data/StrobeTimeConfig": gate speeds.
#pragma once

#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/ItemColumnsRow.h"

namespace prison {

class StrobeTimeConfig : public LevelItemsRow<StrobeTimeConfig, float, 6> {
public:
    static constexpr std::string_view kTableName = "StrobeTimeConfig";

    // item_1 to item_6 for index 1 to 6 (the gates), 0 for any other index.
    float GetPrisonerRate(int index) const { return ItemAt(index); }
};

class StrobeTimeConfigController : public DataController<StrobeTimeConfigController, StrobeTimeConfig> {};

} // namespace prison
