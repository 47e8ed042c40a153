// Task texts from the language table, and where the task screens' pointing hand points.
#pragma once

#include <optional>
#include <string>

#include "data/JailTask.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace prison {

// The text and button lookups of the task list, beside the table itself (TaskConfig).
class TaskLookups {
public:
    // The task's text; `lineNo` is the economy line number (JailTask::lineNo - 1). Types 1 to 3
    // name the line ("TasksPanel_Name1" with {0} the name; 2 and 3 also {1} the target), types
    // 4 to 9 give the target as {0}; none for any other type.
    static std::optional<std::string> GetTaskDescription(int taskType, int targetN, int lineNo);
    // The text of "TasksPanel_Tips" followed by the type number.
    static std::string GetTaskTitle(int taskType);

    // The button inside a panel just opened for the task at which the pointing hand points;
    // nullptr when the type points at nothing or the child is missing.
    static engine::Transform* GetBtn(int typeId, engine::GameObject* panel, const JailTask& task);
    // The build-list row (a PlItemGrid) of the task's line under the list container, after
    // moving the container to the list position of that line; nullptr when there is none.
    static engine::Transform* GetLineId(const JailTask& task, engine::Transform* container);

    static void RebuildContentInit(int /*id*/) {}
};

}  // namespace prison
