// The built-in task list (288 tasks worked through in id order), task texts and the pointing hand's targets.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/tasks/JailTask.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace prison {

class TaskConfig {
public:
    static constexpr int kTaskCount = 288;

    // The task list in id order (entry i has taskId i); compiled in, never read from files.
    static const std::array<JailTask, kTaskCount>& tasks();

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

    // Does nothing; kept for the screens that name it.
    static void RebuildContentInit(int /*id*/) {}
};

} // namespace prison
