// Row and controller of the configuration table "Data/ActivityCongif": the marketing activities.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

// Holds one marketing activity as four integers that start at zero. The controller creates a row,
// has Init fill the fields by matching column names, then files it under Id(), so the getters
// carry table values only after Init has run.
class ActivityCongif : public DataBase {
public:
    static constexpr std::string_view kTableName = "ActivityCongif";

    static std::span<const DataColumn<ActivityCongif>> Columns() {
        // Static storage keeps the array alive after the return; the span only points to it.
        static constexpr DataColumn<ActivityCongif> columns[] = {
            {"id", &ActivityCongif::id},
            {"costPerSec", &ActivityCongif::costPerSec},
            {"totalTime", &ActivityCongif::totalTime},
            {"promoteRatio", &ActivityCongif::promoteRatio},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int CostPerSec() const { return costPerSec; }
    int TotalTime() const { return totalTime; }
    int PromoteRatio() const { return promoteRatio; }

private:
    int id = 0;
    int costPerSec = 0;
    int totalTime = 0;
    int promoteRatio = 0;
};

// Looking up an id that was not loaded gives null, so check the pointer before reading costs.
class ActivityCongifController : public DataController<ActivityCongifController, ActivityCongif> {};

}  // namespace prison
