// Row and controller of the configuration table "Data/RemouldConfig": renovation levels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Stores one row of level, cost and time, zeroed until Init passes it to FillRow together with the
// cells and column names. Columns() lists which member belongs to which column text, and the
// getters are the only access from outside.
class RemouldConfig : public DataBase {
public:
    static constexpr std::string_view kTableName = "RemouldConfig";

    static std::span<const DataColumn<RemouldConfig>> Columns() {
        // The private members can be named here because the table is built inside the class.
        static constexpr DataColumn<RemouldConfig> columns[] = {
            {"id", &RemouldConfig::id},
            {"level", &RemouldConfig::level},
            {"cost", &RemouldConfig::cost},
            {"time", &RemouldConfig::time},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Level() const { return level; }
    double Cost() const { return cost; }
    int Time() const { return time; }

private:
    int id = 0;
    int level = 0;
    // A double, so a cost may pass the int limit of 2147483647.
    double cost = 0;
    int time = 0;
};

class RemouldConfigController : public DataController<RemouldConfigController, RemouldConfig> {};

}  // namespace prison
