// Row and controller of the configuration table "Data/ActivityCongif": the marketing activities.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Holds one activity row as plain integers: the column list ties each column name to the private
// field it fills, and the getters only read those fields.
class ActivityCongif : public DataRow<ActivityCongif> {
public:
    static constexpr std::string_view kTableName = "ActivityCongif";

    static std::span<const DataColumn<ActivityCongif>> Columns() {
        // Static storage keeps the returned span valid after the call; an ordinary local array
        // would leave it dangling.
        static constexpr DataColumn<ActivityCongif> columns[] = {
            {"id", &ActivityCongif::id},
            {"costPerSec", &ActivityCongif::costPerSec},
            {"totalTime", &ActivityCongif::totalTime},
            {"promoteRatio", &ActivityCongif::promoteRatio},
        };
        return columns;
    }

    int CostPerSec() const { return costPerSec; }
    int TotalTime() const { return totalTime; }
    int PromoteRatio() const { return promoteRatio; }

private:
    int costPerSec = 0;
    int totalTime = 0;
    int promoteRatio = 0;
};

// Adds no key or row handling of its own, so lookup and duplicate ids follow DataController's
// rules.
class ActivityCongifController : public DataController<ActivityCongifController, ActivityCongif> {};

} // namespace prison
