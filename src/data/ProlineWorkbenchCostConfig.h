// Row and controller of the configuration table "Data/ProlineWorkbenchCostConfig": workstation prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Keeps one price row: two integers and eleven doubles, all 0 until filled and read-only to
// callers afterwards. Columns() ties each column text to a member, and Init passes the row with
// its cells and names to FillRow. The controller only binds this row type to DataController.
class ProlineWorkbenchCostConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "ProlineWorkbenchCostConfig";

    static std::span<const DataColumn<ProlineWorkbenchCostConfig>> Columns() {
        // A new price column needs a member, an entry here and a getter. The array is static
        // because the caller receives only a span over it, not a copy.
        static constexpr DataColumn<ProlineWorkbenchCostConfig> columns[] = {
            {"id", &ProlineWorkbenchCostConfig::id},
            {"toolTotal", &ProlineWorkbenchCostConfig::toolTotal},
            {"item_1", &ProlineWorkbenchCostConfig::item_1},
            {"item_2", &ProlineWorkbenchCostConfig::item_2},
            {"item_3", &ProlineWorkbenchCostConfig::item_3},
            {"item_4", &ProlineWorkbenchCostConfig::item_4},
            {"item_5", &ProlineWorkbenchCostConfig::item_5},
            {"item_6", &ProlineWorkbenchCostConfig::item_6},
            {"item_7", &ProlineWorkbenchCostConfig::item_7},
            {"item_8", &ProlineWorkbenchCostConfig::item_8},
            {"item_9", &ProlineWorkbenchCostConfig::item_9},
            {"item_10", &ProlineWorkbenchCostConfig::item_10},
            {"item_11", &ProlineWorkbenchCostConfig::item_11},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int ToolTotal() const { return toolTotal; }
    // The prices are double, unlike id and toolTotal, so fractions and amounts beyond the int
    // range can be held.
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
    int toolTotal = 0;
    // Separate members rather than an array, because each entry in Columns() needs a pointer to a
    // member and C++ cannot form one to an array element.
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

class ProlineWorkbenchCostConfigController : public DataController<ProlineWorkbenchCostConfigController, ProlineWorkbenchCostConfig> {};

}  // namespace prison
