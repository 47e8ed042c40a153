// The built-in task list against the totals and ranges of its design.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/tasks/TaskConfig.h"

namespace prison {
namespace {

// Checks the task table from three sides: sums per task type, limits on each entry, and a few
// entries spelled out in full. The tests share no state and read the same list from
// TaskConfig::tasks(). Sums alone would miss two errors that cancel out, which the per-entry
// limits can catch.
TEST(TaskConfig, CountsAndDiamondsPerTypeMatchTheDesign) {
    // Counted from the design's table, independently of the compiled list.
    const std::map<int, int> expectedCount = {{1, 10}, {2, 86}, {3, 70}, {4, 15}, {5, 9}, {6, 5}, {7, 88}, {8, 5}};
    // Type 2 has 86 tasks at 3 diamonds, 258, plus 2 more because task 13 pays 5, giving 260.
    const std::map<int, int> expectedDiamonds = {{1, 230}, {2, 260}, {3, 210}, {4, 75},
                                                 {5, 45},  {6, 25},  {7, 820}, {8, 250}};
    // A missing key starts at zero, so a task of an unexpected type adds a key and fails the map
    // comparison.
    std::map<int, int> count, diamonds;
    int total = 0;
    const auto& tasks = TaskConfig::tasks();
    for (int i = 0; i < TaskConfig::kTaskCount; ++i) {
        // Ids must equal positions, since the last test picks entries by index.
        EXPECT_EQ(tasks[i].taskId, i);
        ++count[tasks[i].taskType];
        diamonds[tasks[i].taskType] += tasks[i].award;
        total += tasks[i].award;
    }
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(diamonds, expectedDiamonds);
    EXPECT_EQ(total, 1915);
}

TEST(TaskConfig, EveryEntryStaysInsideItsTypesRanges) {
    struct Range {
        int minLine, maxLine, minTarget, maxTarget;
        std::set<int> awards;
    };
    // Types 4 to 8 belong to no line, so their lineNo must be 0.
    const std::map<int, Range> ranges = {
        {1, {2, 11, 1, 1, {5, 10, 20, 30, 40, 50}}},
        {2, {1, 11, 25, 2000, {3}}},
        {3, {1, 11, 2, 9, {3}}},
        {4, {0, 0, 5, 32, {5}}},
        {5, {0, 0, 2, 11, {5}}},
        {6, {0, 0, 2, 6, {5}}},
        {7, {0, 0, 2, 25, {5, 10, 15, 25}}},
        {8, {0, 0, 1, 5, {50}}},
    };
    std::set<int> builtLines, vendTargets;
    for (const JailTask& t : TaskConfig::tasks()) {
        SCOPED_TRACE(t.taskId);
        // Stops the test before at() would throw on an unknown type.
        ASSERT_TRUE(ranges.contains(t.taskType));
        const Range& r = ranges.at(t.taskType);
        EXPECT_GE(t.lineNo, r.minLine);
        EXPECT_LE(t.lineNo, r.maxLine);
        EXPECT_GE(t.targetN, r.minTarget);
        EXPECT_LE(t.targetN, r.maxTarget);
        const bool task13 = t.taskId == 13; // the one line-level task paying 5
        EXPECT_TRUE(task13 ? t.award == 5 : r.awards.contains(t.award)) << t.award;
        if (t.taskType == 1) builtLines.insert(t.lineNo);
        if (t.taskType == 7) vendTargets.insert(t.targetN);
    }
    // Ten type 1 tasks with ten distinct lines in 2 to 11 means each of those lines appears
    // exactly once.
    EXPECT_EQ(builtLines.size(), 10u);
    EXPECT_EQ(vendTargets, (std::set<int>{2, 5, 10, 15, 25}));
}

TEST(TaskConfig, NewGameTasksAndTheLastEntry) {
    const auto& tasks = TaskConfig::tasks();
    EXPECT_EQ(tasks[0], JailTask(0, 2, 1, 25, 3));
    EXPECT_EQ(tasks[1], JailTask(1, 3, 1, 2, 3));
    EXPECT_EQ(tasks[2], JailTask(2, 7, 0, 2, 5));
    EXPECT_EQ(tasks[13], JailTask(13, 2, 2, 25, 5));
    EXPECT_EQ(tasks[287], JailTask(287, 7, 0, 15, 25));
}

} // namespace
} // namespace prison
