// Row and controller of the configuration table "Data/PrisonroomConfig": cell-block capacity and upgrade prices.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes one row of the cell-block table by pairing column names with the fields they fill. The
// row type supplies the name and columns, the controller ties that type to the shared controller
// base, and callers read through const accessors.
class PrisonroomConfig : public DataRow<PrisonroomConfig> {
public:
    static constexpr std::string_view kTableName = "PrisonroomConfig";

    static std::span<const DataColumn<PrisonroomConfig>> Columns() {
        // Static, because the returned span only points at this array and must outlive the call.
        static constexpr DataColumn<PrisonroomConfig> columns[] = {
            {"id", &PrisonroomConfig::id},
            {"level", &PrisonroomConfig::level},
            {"total", &PrisonroomConfig::total},
            {"cost", &PrisonroomConfig::cost},
        };
        return columns;
    }

    int Level() const { return level; }
    int Total() const { return total; }
    double Cost() const { return cost; }

private:
    int level = 0;
    int total = 0;
    // A double because cell prices can pass the int range.
    double cost = 0;
};

class PrisonroomConfigController : public DataController<PrisonroomConfigController, PrisonroomConfig> {};

} // namespace prison
