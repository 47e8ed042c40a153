// What the task list's rows and the task bar share: a task's progress text and its go-to action.
#pragma once

#include <functional>
#include <string>

#include "data/tasks/JailTask.h"

namespace prison::tasks {

// The task of a current slot id; nullptr for an id outside the table.
const JailTask* TaskById(int taskId);

// Whether the task is complete, and its progress as the screens show it: "p/target" with the
// shown value of the type (levels from 1, shares capped at the target).
bool IsComplete(const JailTask& task);
std::string ProgressText(const JailTask& task);

// The effect object a vending machine carries while it has earnings to collect.
inline constexpr const char* kVenCanGet = "FX/Prefab/CJ/fx_WP_baomeijin_anim";

enum class GoToResult {
    Opened,      // a panel opened (the hand aims at its button when one is found)
    VendingMove, // the camera moves to a machine with earnings
    NoVending,   // no machine has earnings: the tip was shown
    Nothing,     // the type opens nothing
};
// Opens the screen where the task is worked on and aims the task hand at its button.
// `beforeVendingMove` runs when a machine was found, before the camera moves (the list closes then).
GoToResult GoTo(const JailTask& task, const std::function<void()>& beforeVendingMove = {});

} // namespace prison::tasks
