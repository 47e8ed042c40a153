// The production lines' level grids (base income and level-up price by stored level), generated
// where no CSV resource gives them.
#include <cstdint>

#include "data/tables/BalanceRules.h"
#include "data/tables/ProductLineConfig.h"

#include "engine/ProcessSettings.h"

namespace prison {
namespace {

constexpr int kLines = ProductLineConfig::kLineCount;
constexpr int kLevels = ProductLineConfig::kLineLevelCount;
using Column = std::array<double, kLevels>;

// Base income per minute of one line by stored level j.
void fillBaseIncome(int line, Column& column) {
    using R = BalanceRules;
    for (int j = 0; j < kLevels; ++j) {
        const std::int64_t n = j;
        double& v = column[j];
        switch (line) {
        case 0: v = static_cast<double>(60 + 6 * n); break;
        case 1: v = static_cast<double>(36 * (n + 1)); break;
        case 2: v = static_cast<double>(97 * (n + 1)); break;
        case 3: v = static_cast<double>(3060 + 428 * n); break;
        case 4: v = static_cast<double>(122400 + 19584 * n); break;
        case 5: v = R::RoundSignificant(257160 + 46283 * n, 4, 6); break;   // 2.5716e9 + 4.6283e8 j
        case 6: v = R::RoundSignificant(20 + 4 * n, 11, 1); break;          // 2e12 + 4e11 j
        case 7: v = R::RoundSignificant(200 + 44 * n, 12, 1); break;        // 2e14 + 4.4e13 j
        case 8: v = R::RoundSignificant(857143 + 197143 * n, 10, 6); break; // 8.57143e15 + 1.97143e15 j
        case 9: v = R::RoundSignificant(200 + 48 * n, 16, 1); break;        // 2e18 + 4.8e17 j
        default: v = R::RoundSignificant(95238 * (n + 3), 15, 6); break;    // 2.85714e20 (j + 3) / 3
        }
    }
    // Listed entries that stand apart from their rule, kept as listed.
    if (line == 5) column[99] = 4.839177e10;
    if (line == 10) column[1999] = 1.90667e23;
}

// Level-up prices of one line: first x ratio^j, rounded per line.
void fillLevelUp(int line, Column& column) {
    struct Rule {
        long double first, ratio;
        int kind; // 0: price (two decimals, whole, six digits from 1e11), else significant digits
    };
    static const Rule kRules[kLines] = {
        {2.0L, 1.06L, 0},    {100.0L, 1.0635L, 0}, {500.0L, 1.067L, 0}, {1e4L, 1.0675L, 0},
        {1e5L, 1.075L, 0},   {2e9L, 1.0635L, 0},   {2e12L, 1.0645L, 1}, {2e16L, 1.0655L, 1},
        {2e20L, 1.0665L, 1}, {2e24L, 1.0675L, 3},  {2e29L, 1.0675L, 6},
    };
    const Rule& rule = kRules[line];
    long double value = rule.first;
    for (int j = 0; j < kLevels; ++j) {
        column[j] = rule.kind == 0 ? BalanceRules::RoundPrice(value, 1e11L, 6)
                                   : BalanceRules::RoundSignificant(value, rule.kind);
        value *= rule.ratio;
    }
}

// Pending: the grid has not been generated since the tables were made or forgotten.
bool gPending[2] = {true, true};

bool& pending(int grid) { return gPending[grid]; }

} // namespace

// Edited: the CSV loader or a test wrote into the tables since they were last made afresh.
bool gEdited = false;

ProductLineConfig::Tables& ProductLineConfig::storedTables() {
    static Tables* tables = [] {
        auto* t = new Tables(); // lives for the process, like the static class it stands for
        FillBuiltIn(*t);
        // No world sees what an earlier one loaded: an edited table goes back to the built-in
        // values, its level grids generated again at their next use.
        engine::ResetRegistry::Add("built-in ProductLineConfig", [] {
            if (gEdited) ForgetLevelGrids();
        });
        return t;
    }();
    return *tables;
}

ProductLineConfig::Tables& ProductLineConfig::loaderTables() {
    gEdited = true;
    return storedTables();
}

bool ProductLineConfig::LevelGridPending(LevelGrid grid) { return pending(static_cast<int>(grid)); }

void ProductLineConfig::FillLevelGrid(Tables& t, LevelGrid grid, const GridMask* written) {
    LineGrid& cells = grid == LevelGrid::BaseCoin ? t.productLineBaseCoinArr : t.productLineLevelUpCoinArr;
    for (int line = 0; line < kLines; ++line) {
        if (written && (*written)[line].all()) continue;
        // A line's levels are generated together: each level-up price grows from the one before.
        Column built;
        if (grid == LevelGrid::BaseCoin) {
            fillBaseIncome(line, built);
        } else {
            fillLevelUp(line, built);
        }
        for (int j = 0; j < kLevels; ++j)
            if (!written || !(*written)[line].test(j)) cells[line][j] = built[j];
    }
    pending(static_cast<int>(grid)) = false;
}

void ProductLineConfig::ForgetLevelGrids() {
    gEdited = false;
    FillBuiltIn(storedTables());
    pending(0) = pending(1) = true;
}

} // namespace prison
