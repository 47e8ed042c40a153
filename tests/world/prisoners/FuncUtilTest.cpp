// The workstation model tables, the activity names of point types and the random search order.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/points/Point.h"
#include "engine/Random.h"
#include "world/prisoners/FuncUtil.h"

namespace prison {
namespace {

TEST(FuncUtilTest, WorkFlagsAndLineNumbersOfModels) {
    const struct {
        const char* model;
        const char* flag;
        // Not the digit in the path: ProLine2 gives 1, ProLine5 gives 6 and SpecProLine1 gives 2.
        // ProLine1 shares 0 with unknown models, so only the flag tells those two apart.
        int line;
    } cases[] = {
        {"Prefabs/Building/ProLine1/proLine1_lv5", "isWash1_5", 0},
        {"Prefabs/Building/ProLine1/proLine1_lv10", "isWash9_10", 0},
        {"Prefabs/Building/ProLine2/proLine2_lv3", "isWood3", 1},
        {"Prefabs/Building/ProLine3/proLine3_lv1", "isSew4_7", 3},
        {"Prefabs/Building/ProLine3/proLine3_lv7", "isSew4_7", 3},
        {"Prefabs/Building/ProLine4/proLine4_lv10", "isCar10", 4},
        {"Prefabs/Building/ProLine5/proLine5_lv5", "isBuild_125", 6},
        {"Prefabs/Building/ProLine5/proLine5_lv10", "isBuild_346710", 6},
        {"Prefabs/Building/ProLine6/proLine6_lv7", "isArms7", 7},
        {"Prefabs/Building/ProLine7/proLine7_lv4", "isBiota4", 9},
        {"Prefabs/Building/ProLine7/proLine7_lv5", "isBiota125678910", 9},
        {"Prefabs/Building/SpecProLine1/SpecPL1_lv6", "isShower", 2},
        {"Prefabs/Building/SpecProLine2/SpecPL2_lv1", "isChurch", 5},
        {"Prefabs/Building/SpecProLine3/SpecPL3_lv5", "isLibrary5", 8},
        {"Prefabs/Building/SpecProLine4/SpecPL4_lv4", "isNba_huashi", 10},
        // Outside the tables: the walking flag and line 0.
        {"Prefabs/Building/ProLine1/proLine1_lv11", "isWalk", 0},
        {"Prefabs/Building/ProLine1/proLine1_lv05", "isWalk", 0},
        {"Prefabs/Building/SpecProLine1/SpecPL1_lv7", "isWalk", 0},
        {"Prefabs/Building/ProLine8/proLine8_lv1", "isWalk", 0},
        {"Prefabs/Building/TestProLine4", "isWalk", 0},
        {"", "isWalk", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FuncUtil::GetActionNameByPLName(c.model), c.flag) << c.model;
        EXPECT_EQ(FuncUtil::GetPLIdByPLName(c.model), c.line) << c.model;
    }
    // Counts the generated paths that get something other than the walking flag, so a missing
    // entry shows up even when no case above names it.
    int keys = 0;
    for (int n = 1; n <= 7; ++n)
        for (int t = 1; t <= 10; ++t)
            keys += FuncUtil::GetActionNameByPLName("Prefabs/Building/ProLine" + std::to_string(n) + "/proLine" +
                                                    std::to_string(n) + "_lv" + std::to_string(t)) != "isWalk";
    for (int n = 1; n <= 4; ++n)
        for (int t = 1; t <= 6; ++t)
            keys += FuncUtil::GetActionNameByPLName("Prefabs/Building/SpecProLine" + std::to_string(n) + "/SpecPL" +
                                                    std::to_string(n) + "_lv" + std::to_string(t)) != "isWalk";
    // 7 lines of 10 levels plus 4 special lines of 6 levels: 70 + 24 = 94, so every generated path
    // must be known.
    EXPECT_EQ(keys, 94);
}

TEST(FuncUtilTest, ActivityNamesOfPointTypes) {
    Point p;
    const struct {
        POINT_TYPE type;
        const char* name;
    } cases[] = {{POINT_TYPE::PROLINE1, "ProLine1Mgr"},
                 {POINT_TYPE::PROLINE7, "ProLine7Mgr"},
                 {POINT_TYPE::PROLINE8, ""},
                 {POINT_TYPE::SPECPROLINE1, "SpecProLine1Mgr"},
                 {POINT_TYPE::SPECPROLINE4, "SpecProLine4Mgr"},
                 {POINT_TYPE::GATE, ""}};
    for (const auto& c : cases) {
        // One point serves all cases, since only its type changes between lookups.
        p.pointType = c.type;
        EXPECT_EQ(FuncUtil::GetWorkTypeByPointType(&p), c.name);
    }
    EXPECT_EQ(FuncUtil::GetWorkTypeByPointType(nullptr), "");
}

TEST(FuncUtilTest, RandomSequenceIsAPermutation) {
    // A fixed seed makes the drawn orders repeat from run to run.
    engine::Random::InitState(7);
    for (int total : {0, 1, 5, 12}) {
        std::vector<int> s = FuncUtil::GetRandomSequence(total, total);
        // Fatal on a wrong size, because the loop below indexes up to total; for 0 it runs no
        // pass.
        ASSERT_EQ(static_cast<int>(s.size()), total);
        // Once sorted, a permutation reads 0, 1, 2 and so on. A repeat breaks this: 2, 0, 2 sorts
        // to 0, 2, 2 and fails at index 1.
        std::sort(s.begin(), s.end());
        for (int i = 0; i < total; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
    // With unequal arguments the first one sets the length.
    EXPECT_EQ(FuncUtil::GetRandomSequence(4, 9).size(), 4u);
}

} // namespace
} // namespace prison
