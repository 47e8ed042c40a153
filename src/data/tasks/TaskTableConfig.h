// Row and controller of the configuration table "Data/TaskTableConfig": the task list as a table.
#pragma once

#include <span>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Maps one row of the task table onto typed fields. Columns pairs each column name with the member
// it fills, the getters give read access to the private members, and the controller counts the
// rows in the dataDic it inherits.
class TaskTableConfig : public DataRow<TaskTableConfig> {
public:
    static constexpr std::string_view kTableName = "TaskTableConfig";

    static std::span<const DataColumn<TaskTableConfig>> Columns() {
        // The returned span only points into this array, so the array has to be static: an
        // ordinary local would be gone once the function returns.
        static constexpr DataColumn<TaskTableConfig> columns[] = {
            {"id", &TaskTableConfig::id},
            {"taskId", &TaskTableConfig::taskId},
            {"taskType", &TaskTableConfig::taskType},
            {"lineNum", &TaskTableConfig::lineNum},
            {"targetNum", &TaskTableConfig::targetNum},
            {"reward", &TaskTableConfig::reward},
        };
        return columns;
    }

    int TaskId() const { return taskId; }
    int TaskType() const { return taskType; }
    int LineNum() const { return lineNum; }
    int TargetNum() const { return targetNum; }
    int Reward() const { return reward; }

private:
    int taskId = 0;
    int taskType = 0;
    int lineNum = 0;
    int targetNum = 0;
    int reward = 0;
};

class TaskTableConfigController : public DataController<TaskTableConfigController, TaskTableConfig> {
public:
    int GetDicCount() const { return static_cast<int>(dataDic.size()); }
};

} // namespace prison
