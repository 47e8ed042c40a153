// Built-in cell-block table.
#include "data/tables/JailCellConfig.h"

#include "data/tables/BuiltInTables.h"

namespace prison {

// Fills the cell-block capacities and upgrade prices from literals and hands them out through one
// shared store. Reads, loader edits and the reset go through that store, so they act on the same
// tables. There is one price fewer than capacities, since the last level has nothing to buy: level
// 0 holds 2 prisoners, and 50 raises it to level 1 with 4.
void JailCellConfig::FillBuiltIn(Tables& t) {
    t.maxPrisonerNum = {2,   4,   10,  12,  18,  24,  30,  42,  54,  60,  66,  72,  78,  84,  86,  96,
                        102, 108, 114, 120, 126, 132, 138, 144, 150, 156, 162, 168, 174, 180, 186, 192};
    t.upgradeCost = {50,      75,      250,      1000,     5000,     1e5,      2e7,      3e10,
                     1.9e12,  4e12,    4e13,     3e14,     1e15,     5e15,     4e18,     4e21,
                     1e22,    5e24,    1.6e28,   1.6e32,   1.6e36,   3.2e36,   6.4e36,   1.28e37,
                     2.56e37, 5.12e37, 1.024e38, 2.048e38, 4.096e38, 8.192e38, 1.6384e39};
}

BuiltInTables<JailCellConfig::Tables>& JailCellConfig::store() {
    // Lives for the process, like the static class it stands for.
    static auto* s = new BuiltInTables<Tables>("built-in JailCellConfig", &FillBuiltIn);
    return *s;
}

JailCellConfig::Tables& JailCellConfig::mutableTables() { return store().edit(); }

const JailCellConfig::Tables& JailCellConfig::tables() { return store().read(); }

void JailCellConfig::ResetToDefaults() { store().restore(); }

} // namespace prison
