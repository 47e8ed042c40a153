// Prison-level, renovation, activity and cell tables: the ends of each list.
#include <gtest/gtest.h>

#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"

namespace prison {
namespace {

// Compares chosen entries, mainly first and last ones, of the fixed prison tables with literal
// values. Records are compared whole, and every number must match exactly.
TEST(JailConfig, TablesEndWhereListed) {
    const auto& lv = JailConfig::lvConfig();
    EXPECT_EQ(lv[0], (JailLvConfig{6, 500}));
    EXPECT_EQ(lv[5], (JailLvConfig{20, 1e16}));
    EXPECT_EQ(lv[10], (JailLvConfig{25, 0}));

    const auto& re = JailConfig::reConstructConfig();
    EXPECT_EQ(re[0], (JailReConstructConfig{0, 1, "RenovatePanel_Itemname1", "RenovatePanel_ItemTips1"}));
    // 1e39 is beyond the range of a float, so this field has to stay a double.
    EXPECT_EQ(re[5], (JailReConstructConfig{1e39, 250, "RenovatePanel_Itemname6", "RenovatePanel_ItemTips6"}));
    EXPECT_EQ(re[6], (JailReConstructConfig{0, 0, "RenovatePanel_Itemname7", "RenovatePanel_ItemTips7"}));

    const auto& act = JailConfig::activitiesConfig();
    EXPECT_EQ(act[0], (JailActivityConfig{"BuildPanel_item2name1", 50, 30, 20}));
    EXPECT_EQ(act[3], (JailActivityConfig{"BuildPanel_item2name4", 1000, 240, 50}));

    EXPECT_EQ(JailCellConfig::maxPrisonerNum().front(), 2);
    EXPECT_EQ(JailCellConfig::maxPrisonerNum()[14], 86);
    // Using back() ties the check to the last entry whatever the length, so appending a cell level
    // fails here.
    EXPECT_EQ(JailCellConfig::maxPrisonerNum().back(), 192);
    EXPECT_EQ(JailCellConfig::upgradeCost()[20], 1.6e36);
    EXPECT_EQ(JailCellConfig::upgradeCost()[21], 3.2e36);
    // This is 1024 times the price at index 20, the same as ten doublings like the step from index
    // 20 to 21.
    EXPECT_EQ(JailCellConfig::upgradeCost().back(), 1.6384e39);
}

} // namespace
} // namespace prison
