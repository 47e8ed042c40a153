// Built-in prison-level, renovation and activity tables.
#include "data/tables/JailConfig.h"

#include "data/tables/BuiltInTables.h"

namespace prison {

// Writes the prison-level, renovation and activity tables and serves them from one store, created
// at the first call that needs it. Reading, loader edits and the reset share that store, so a
// change made through one shows in the others.
void JailConfig::FillBuiltIn(Tables& t) {
    t.lvConfig = {{{6, 500},
                   {9, 1e5},
                   {12, 1e8},
                   {15, 5e9},
                   {18, 1e13},
                   {20, 1e16},
                   {21, 1e22},
                   {22, 1e24},
                   {23, 1e28},
                   {24, 1e32},
                   {25, 0}}};
    // Entry 0 is the free starting state with factor 1. The factors multiply up, so level 2 gives
    // 1 * 50 * 100 = 5000; the closing entry holds factor 0 and must stay out of that product.
    static const double kCost[kReConstructCount] = {0, 5e9, 2.5e17, 1e27, 1e32, 1e39, 0};
    static const int kRatio[kReConstructCount] = {1, 50, 100, 150, 200, 250, 0};
    for (int level = 0; level < kReConstructCount; ++level) {
        JailReConstructConfig& r = t.reConstructConfig[level];
        r.reConstructCost = kCost[level];
        r.rewardAdditionRatio = kRatio[level];
        // Text keys count from 1, so level 0 uses RenovatePanel_Itemname1.
        r.title = "RenovatePanel_Itemname" + std::to_string(level + 1);
        r.detail = "RenovatePanel_ItemTips" + std::to_string(level + 1);
    }
    t.activitiesConfig = {{{"BuildPanel_item2name1", 50, 30, 20},
                           {"BuildPanel_item2name2", 120, 60, 30},
                           {"BuildPanel_item2name3", 250, 120, 40},
                           {"BuildPanel_item2name4", 1000, 240, 50}}};
}

BuiltInTables<JailConfig::Tables>& JailConfig::store() {
    // Lives for the process, like the static class it stands for.
    static auto* s = new BuiltInTables<Tables>("built-in JailConfig", &FillBuiltIn);
    return *s;
}

JailConfig::Tables& JailConfig::mutableTables() { return store().edit(); }

const JailConfig::Tables& JailConfig::tables() { return store().read(); }

void JailConfig::ResetToDefaults() { store().restore(); }

} // namespace prison
