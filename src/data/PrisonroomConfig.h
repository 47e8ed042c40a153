// Row and controller of the configuration table "Data/PrisonroomConfig": cell-block capacity and upgrade prices.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one upgrade step of a cell block: its level, capacity and price. Init fills it from a
// table line and the controller files it by id; the fields have no setters, so a stored row stays
// as loaded.
class PrisonroomConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "PrisonroomConfig";

    // Each entry ties a heading to a field, and the field's type may differ: cost is a double
    // among integers.
    static std::span<const DataColumn<PrisonroomConfig>> Columns() {
        static constexpr DataColumn<PrisonroomConfig> columns[] = {
            {"id", &PrisonroomConfig::id},
            {"level", &PrisonroomConfig::level},
            {"total", &PrisonroomConfig::total},
            {"cost", &PrisonroomConfig::cost},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    int Total() const { return total; }
    double Cost() const { return cost; }

private:
    int id = 0;
    int level = 0;
    int total = 0;
    double cost = 0;
};

// GetDataById expects the row's id; a level is a separate column and may not match it.
class PrisonroomConfigController : public DataController<PrisonroomConfigController, PrisonroomConfig> {};

}  // namespace prison
