// One task of the task list: what it asks for and the diamonds it pays.
#pragma once

namespace prison {

struct JailTask {
    int taskId = 0;   // index in the task list, 0 to 287
    int taskType = 0; // 1 to 9: line built, line level, workstations, cell level, prison level,
                      // gates, vending collections, renovation level, adverts watched
    int lineNo = 0;   // types 1 to 3: the line counted from 1 (economy line + 1); 0 otherwise
    int targetN = 0;  // the target
    int award = 0;    // diamonds paid on claiming

    constexpr JailTask() = default;
    constexpr JailTask(int taskId, int taskType, int lineNo, int targetN, int award)
        : taskId(taskId), taskType(taskType), lineNo(lineNo), targetN(targetN), award(award) {}

    friend constexpr bool operator==(const JailTask&, const JailTask&) = default;
};

} // namespace prison
