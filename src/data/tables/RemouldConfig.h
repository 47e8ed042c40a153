// Row and controller of the configuration table "Data/RemouldConfig": renovation levels.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes a renovation row of level, cost and time on top of the id inherited from DataRow. The
// column list ties names to members, the getters expose them read-only, and the controller only
// names the row type for DataController.
class RemouldConfig : public DataRow<RemouldConfig> {
public:
    static constexpr std::string_view kTableName = "RemouldConfig";

    static std::span<const DataColumn<RemouldConfig>> Columns() {
        static constexpr DataColumn<RemouldConfig> columns[] = {
            {"id", &RemouldConfig::id},
            {"level", &RemouldConfig::level},
            {"cost", &RemouldConfig::cost},
            {"time", &RemouldConfig::time},
        };
        return columns;
    }

    int Level() const { return level; }
    double Cost() const { return cost; }
    int Time() const { return time; }

private:
    int level = 0;
    // A double holds amounts past the int range, but whole numbers are exact only up to 2^53.
    double cost = 0;
    int time = 0;
};

class RemouldConfigController : public DataController<RemouldConfigController, RemouldConfig> {};

} // namespace prison
