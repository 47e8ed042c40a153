// Built-in production-line tables, generated once from their rules, and their lookups.
#include "data/tables/ProductLineConfig.h"

#include "data/tables/BuiltInTables.h"

#include <cmath>

#include "data/tables/BalanceRules.h"
#include "engine/Log.h"
#include "framework/text/Localization.h"

namespace prison {
namespace {

// Expands compact per-line rules into the full production-line tables and answers lookups on them.
// FillBuiltIn writes all but the two coin grids, which are filled when the tables are first asked
// for or on a reset. Lookups check their indices, then read through tables(), so they see loader
// edits too. Level arguments count from 0 while milestone and station thresholds count from 1,
// hence the repeated lineLv + 1. Text and the speed-up state come from two replaceable hooks.
constexpr int kLines = ProductLineConfig::kLineCount;
constexpr int kLevels = ProductLineConfig::kLineLevelCount;

ProductLineConfig::TextLookup gTextLookup = nullptr;
ProductLineConfig::FlagQuery gSpeedUpQuery = nullptr;

// The language table unless a test substitutes its own lookup.
std::string localized(const std::string& key) { return gTextLookup ? gTextLookup(key) : Localization::Get(key); }
// With no query installed there is no speed-up, so the time lookups return the table values.
bool speedUp() { return gSpeedUpQuery && gSpeedUpQuery(); }

// Guards the array accesses below; a negative line fails as well as one past the end.
bool validLine(int lineNo) { return lineNo >= 0 && lineNo < kLines; }

// A caller passed an index that no table covers; say so and let the caller get the neutral value.
void outOfRange(const char* lookup, int a, int b) {
    // Logs and returns, so the caller must still leave with its own neutral value before it
    // touches a table.
    engine::Debug::LogError(std::string("ProductLineConfig::") + lookup + ": index out of range (" + std::to_string(a) +
                            ", " + std::to_string(b) + ")");
}

// Time curves: seconds by time level at the given levels; the end value (a quarter of the
// start) stands at level 100 for every curve.
std::array<float, 101> curve(char name) {
    using R = BalanceRules;
    // Each case lists twelve fixed points, from which TimeCurve builds the 101 values for time
    // levels 0 to 100.
    switch (name) {
    case 'A':
        return R::TimeCurve<101>({{0, 12},
                                  {1, 11.4},
                                  {2, 11.1},
                                  {5, 10.3},
                                  {10, 9.1},
                                  {20, 7.4},
                                  {30, 6.2},
                                  {50, 4.8},
                                  {75, 3.7},
                                  {98, 3},
                                  {99, 3},
                                  {100, 3}});
    case 'B':
        return R::TimeCurve<101>({{0, 30},
                                  {1, 28.6},
                                  {2, 27.8},
                                  {5, 25.6},
                                  {10, 22.7},
                                  {20, 18.5},
                                  {30, 15.6},
                                  {50, 11.9},
                                  {75, 9.2},
                                  {98, 7.6},
                                  {99, 7.5},
                                  {100, 7.5}});
    case 'C':
        return R::TimeCurve<101>({{0, 30},
                                  {1, 29.7},
                                  {2, 28.8},
                                  {5, 26.5},
                                  {10, 23.4},
                                  {20, 19},
                                  {30, 16},
                                  {50, 12.1},
                                  {75, 9.3},
                                  {98, 7.7},
                                  {99, 7.6},
                                  {100, 7.5}});
    case 'D':
        return R::TimeCurve<101>({{0, 40},
                                  {1, 38.1},
                                  {2, 37},
                                  {5, 34.2},
                                  {10, 30.3},
                                  {20, 24.7},
                                  {30, 20.8},
                                  {50, 15.9},
                                  {75, 12.2},
                                  {98, 10.1},
                                  {99, 10},
                                  {100, 10}});
    default:
        // Reached with 'E', the rest time of the special lines; no line uses it as its base curve.
        return R::TimeCurve<101>({{0, 20},
                                  {1, 19},
                                  {2, 18.5},
                                  {5, 17.1},
                                  {10, 15.2},
                                  {20, 12.3},
                                  {30, 10.4},
                                  {50, 7.9},
                                  {75, 6.1},
                                  {98, 5.1},
                                  {99, 5},
                                  {100, 5}});
    }
}

// The condensed form of one line, which FillBuiltIn expands: a first value with a ratio or step
// stands for a whole price series, and baseCurve is a letter from 'A' on that selects the time
// curve.
struct LineSpec {
    const char* name;
    double unlockCoin;
    std::vector<double> lineAddCost;
    char baseCurve;
    double timeCostFirst;
    double timeCostRatio;
    int timeCostDigits;
    int diamondFirst;
    int diamondStep;
    int diamondForCutTime;
};

// The position in this list is the line number. In lineAddCost the first price buys the second
// workstation, as the first one has no price.
const LineSpec kLineSpecs[kLines] = {
    {"Clothes Washer Production Line",
     0,
     {1000, 5e5, 2.5e9, 1.25e15, 6.25e16, 6.25e18, 1.25e21, 5e23},
     'A',
     100,
     1.8,
     6,
     5,
     15,
     100},
    {"Woodwork Production Line",
     1e4,
     {5e4, 1e8, 2e12, 2.5e14, 1.25e16, 1.25e18, 2.5e20, 1e23},
     'B',
     1000,
     1.8,
     6,
     5,
     20,
     200},
    {"Bathhouse", 1e9, {5e6, 2.5e9, 2.5e11, 5e14, 1e19}, 'D', 2500, 1.8, 6, 8, 25, 300},
    {"Tailoring Production Line",
     1e12,
     {5e6, 5e9, 5e13, 2.5e15, 2.5e17, 5e19, 2e22, 1e25},
     'C',
     1e5,
     1.8,
     6,
     10,
     30,
     400},
    {"Car Repair Production Line",
     1e15,
     {5e13, 5e16, 1e21, 5e22, 5e24, 5e26, 1.56e27, 7.81e30},
     'B',
     5e5,
     1.8,
     6,
     25,
     35,
     500},
    {"Church", 1e20, {1.2e18, 1.27e21, 6.5e22, 6.6e24, 1.1e31}, 'D', 1e6, 1.8, 6, 30, 40, 600},
    {"Construction Material Production Line",
     1e23,
     {5.17e21, 5.17e22, 2.15e26, 2.41e28, 6.23e29, 1.61e30, 6.36e32, 1.85e35},
     'B',
     1e7,
     1.8,
     6,
     35,
     45,
     700},
    {"Weaponary Production Line",
     1e29,
     {2e29, 9e30, 5.7e31, 6.15e32, 6.61e33, 6.56e35, 1.5e36, 5.2e37},
     'B',
     1e8,
     1.8,
     6,
     40,
     50,
     800},
    {"Library", 1.5e32, {1.4e33, 1.41e35, 1e36, 1.03e37, 1.6e38}, 'D', 1e10, 2.0, 6, 45, 55, 900},
    // Line 9's time prices keep one significant digit: 1e11, 2e11, 3e11, 6e11, ... 1e36, 2e36.
    {"Biochemistry Production Line",
     1e36,
     {1.1e36, 2.21e36, 3e37, 2.52e40, 1.86e41, 1.43e43, 1.14e44, 9.5e45},
     'B',
     1e11,
     1.8,
     1,
     50,
     55,
     1000},
    {"Basketball Court",
     5e41,
     {1.1e40, 2.21e41, 3e42, 2.52e43, 1.86e44, 1.43e45, 1.14e47, 9.5e48},
     'D',
     1e13,
     1.8,
     6,
     55,
     55,
     1100},
};

// Milestone multipliers, one row per milestone, one column per line.
constexpr int kRewardAdditionTimes[17][kLines] = {
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5},
    {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5},
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 12},
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 15},
    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 22},
    {8, 8, 10, 8, 8, 8, 8, 8, 8, 55, 28},
    {5, 5, 5, 5, 5, 5, 5, 5, 55, 5, 35},
    {10, 2, 2, 2, 2, 2, 2, 2, 1000, 2, 45},
    {2, 2, 2, 2, 2, 2, 2, 333, 66, 2, 60},
    {2, 2, 2, 2, 2, 2, 333, 2, 2, 2, 110},
    {2, 2, 2, 2, 2, 2, 2, 2, 77, 2, 120},
    {2, 2, 2, 2, 44444, 5555, 2, 444, 2, 2, 135},
    {2, 2, 5555, 5555, 55555, 6666, 555, 2, 77, 2, 230},
    {5555, 5555, 7777, 7777, 66666, 7777, 666, 555, 88, 2, 1000},
    {10000, 10000, 9999, 9999, 77777, 8888, 777, 666, 99, 3, 8000},
};
// Counted from 1 and rising; the milestone lookups stop at the first entry not yet reached, so the
// order matters.
constexpr int kTargetLv[17] = {25, 50, 75, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1250, 1500, 2000};

// Workstations allowed by display level: column i applies from kStationLevelFrom[i] on.
constexpr int kStationColumns = 12;
// The first threshold is 1, the display level of line level 0, so a new line already falls in
// column 0.
constexpr int kStationLevelFrom[kStationColumns] = {1, 25, 50, 75, 100, 150, 200, 300, 400, 500, 800, 1500};
constexpr int kStationsNormalA[kStationColumns] = {3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 9}; // 0, 1, 4
constexpr int kStationsSpecial[kStationColumns] = {3, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6}; // 2, 5, 8
// Values in a station row must never fall from left to right, or the search for the next
// workstation could name a level at which the count later drops again.
constexpr int kStationsNormalB[kStationColumns] = {1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9}; // 3, 6, 7, 9
constexpr int kStationsLast[kStationColumns] = {1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 5, 6};    // 10

// Returns null for a line outside 0 to 10, which the station lookups use as their index check.
const int* stationRow(int lineNo) {
    switch (lineNo) {
    case 0:
    case 1:
    case 4: return kStationsNormalA;
    case 2:
    case 5:
    case 8: return kStationsSpecial;
    case 3:
    case 6:
    case 7:
    case 9: return kStationsNormalB;
    case 10: return kStationsLast;
    default: return nullptr;
    }
}

} // namespace

// Overwrites the whole rule-based part of t, so it also serves to undo edits. The base-coin and
// level-up grids are left alone; the callers fill those through FillLevelGrid.
void ProductLineConfig::FillBuiltIn(Tables& t) {
    // Computed once and kept for later resets. Index 0 is 'A', which is what the subtraction of
    // 'A' below relies on; index 4 is the rest curve.
    static const std::array<float, 101> kCurves[5] = {curve('A'), curve('B'), curve('C'), curve('D'), curve('E')};
    for (int lineNo = 0; lineNo < kLines; ++lineNo) {
        const LineSpec& spec = kLineSpecs[lineNo];
        ProductLineStaticCeil& line = t.lines[lineNo];
        line.nameOfLine = spec.name;
        line.unlockCoin = spec.unlockCoin;
        line.lineAddCost = spec.lineAddCost;
        line.baseTime = kCurves[spec.baseCurve - 'A'];
        if (IsSpecialLine(lineNo)) {
            line.restTime.assign(kCurves[4].begin(), kCurves[4].end());
        } else {
            // Drops rest times left from an earlier edit, so a refill gives the same result as a
            // first fill.
            line.restTime.clear();
        }
        long double price = spec.timeCostFirst;
        for (int i = 0; i < kTimeUpgradeCount; ++i) {
            line.timeUpgradeCost[i] = BalanceRules::RoundSignificant(price, spec.timeCostDigits);
            price *= static_cast<long double>(spec.timeCostRatio);
        }
        for (int k = 0; k < kEffectLevelCount; ++k) {
            line.diamondForRewardAddtion[k] = spec.diamondFirst + spec.diamondStep * k;
            line.rewardAdditionRatio[k] = 2 * (k + 1);
        }
        line.diamondForCutTime = spec.diamondForCutTime;
        line.cutTimeRatio = 50;

        ProductLineTargetLvConfig& target = t.targetLvReward[lineNo];
        for (int i = 0; i < kMilestoneCount; ++i) {
            target.targetLv[i] = kTargetLv[i];
            // Swaps the indices: the source has one row per milestone, the target one list per
            // line.
            target.rewardAdditionTimes[i] = kRewardAdditionTimes[i][lineNo];
        }
        t.nameOfLines[lineNo] = "BuildPanel_itemname" + std::to_string(lineNo + 3);
    }
    t.lv2SkinIndexArr = {25, 50, 75, 100, 150, 200, 300, 400, 500};
    t.lv2SkinIndexArrSpecial = {25, 50, 75, 100, 150, 200};
    t.maxLineNumArr = {9, 9, 6, 9, 9, 6, 9, 9, 6, 9, 6};
    t.projectNames = {"laundry",  "woodwork", "bath",     "tailor",       "vehicle repair", "church",
                      "building", "weapon",   "llibrary", "biochemistry", "basket"};
}

// Runs the outstanding grid fills before the loader gets the tables. If a grid stayed pending, the
// next read would run its fill after the loader's edits.
ProductLineConfig::Tables& ProductLineConfig::mutableTables() {
    Tables& t = loaderTables();
    for (LevelGrid g : {LevelGrid::BaseCoin, LevelGrid::LevelUpCoin})
        if (LevelGridPending(g)) FillLevelGrid(t, g, nullptr);
    return t;
}

// Completes a pending grid on the way out, so a caller can index both coin grids without any setup
// call. Later calls just test the flags.
const ProductLineConfig::Tables& ProductLineConfig::tables() {
    Tables& t = storedTables();
    for (LevelGrid g : {LevelGrid::BaseCoin, LevelGrid::LevelUpCoin})
        if (LevelGridPending(g)) FillLevelGrid(t, g, nullptr);
    return t;
}

// Refills both grids whether or not they are pending, because a grid that was filled and then
// edited must go back as well.
void ProductLineConfig::ResetToDefaults() {
    Tables& t = storedTables();
    FillBuiltIn(t);
    FillLevelGrid(t, LevelGrid::BaseCoin, nullptr);
    FillLevelGrid(t, LevelGrid::LevelUpCoin, nullptr);
}

// Passing null returns to the language table.
void ProductLineConfig::SetTextLookup(TextLookup lookup) { gTextLookup = lookup; }
void ProductLineConfig::SetProductionSpeedUpQuery(FlagQuery query) { gSpeedUpQuery = query; }

// Special lines have a rest time, their own skin thresholds and a lower workstation limit.
// FillBuiltIn and the lookups all ask here, so a changed set must also match the limits and
// station rows.
bool ProductLineConfig::IsSpecialLine(int lineNo) { return lineNo == 2 || lineNo == 5 || lineNo == 8 || lineNo == 10; }

// The table holds a text key, which is translated at each call; a bad line gives an empty string.
std::string ProductLineConfig::GetProductLineName(int lineNo) {
    if (!validLine(lineNo)) {
        outOfRange("GetProductLineName", lineNo, 0);
        return {};
    }
    return localized(tables().nameOfLines[lineNo]);
}

// Gives the base coins from the grid, without milestone or permanent bonuses; a bad index is
// logged and gives 0.
double ProductLineConfig::GetBaseRewardOfLine(int lineNo, int lineLv) {
    if (!validLine(lineNo) || lineLv < 0 || lineLv >= kLevels) {
        outOfRange("GetBaseRewardOfLine", lineNo, lineLv);
        return 0.0;
    }
    return tables().productLineBaseCoinArr[lineNo][lineLv];
}

float ProductLineConfig::GetBaseTimeAccordingTimeLv(int lineNo, int timeLv) {
    if (!validLine(lineNo) || timeLv < 0 || timeLv >= kTimeLevelCount) {
        outOfRange("GetBaseTimeAccordingTimeLv", lineNo, timeLv);
        return 0.0f;
    }
    const float seconds = tables().lines[lineNo].baseTime[timeLv];
    return speedUp() ? seconds / 2.0f : seconds;
}

// A line without rest time, or an unknown one, gives 0 without a log entry. On special lines the
// bound is the actual size of the list, so a shorter list is caught too.
float ProductLineConfig::GetCoolTimeAccordingTimeLv(int lineNo, int timeLv) {
    if (!validLine(lineNo) || !IsSpecialLine(lineNo)) return 0.0f;
    const std::vector<float>& rest = tables().lines[lineNo].restTime;
    if (timeLv < 0 || static_cast<std::size_t>(timeLv) >= rest.size()) {
        outOfRange("GetCoolTimeAccordingTimeLv", lineNo, timeLv);
        return 0.0f;
    }
    return speedUp() ? rest[timeLv] / 2.0f : rest[timeLv];
}

// Prices are stored from entry 0 for lineLv 1, up to entry 1998 for lineLv 1999. Levels outside
// that range and lines above 10 quietly cost 0, and this test comes first, so a negative line is
// logged only with a valid level.
double ProductLineConfig::GetCostForUpgradeLineLvOfLine(int lineNo, int lineLv) {
    if (lineNo > 10 || lineLv < 1 || lineLv > 1999) return 0.0;
    if (lineNo < 0) {
        outOfRange("GetCostForUpgradeLineLvOfLine", lineNo, lineLv);
        return 0.0;
    }
    return tables().productLineLevelUpCoinArr[lineNo][lineLv - 1];
}

double ProductLineConfig::GetCostForAddNumOfLine(int lineNo, int num) {
    if (lineNo > 10 || num < 2) return 0.0;
    if (lineNo < 0) {
        outOfRange("GetCostForAddNumOfLine", lineNo, num);
        return 0.0;
    }
    if (num > tables().maxLineNumArr[lineNo]) return 0.0;
    const std::vector<double>& costs = tables().lines[lineNo].lineAddCost;
    // The limit and the price list are separate tables, so a limit beyond the listed prices has to
    // be caught here.
    if (static_cast<std::size_t>(num - 2) >= costs.size()) {
        outOfRange("GetCostForAddNumOfLine", lineNo, num);
        return 0.0;
    }
    return costs[num - 2];
}

double ProductLineConfig::GetCostForUpgradeTimeLvOfLine(int lineNo, int timeLv) {
    if (lineNo > 10 || timeLv < 1 || timeLv > 99) return 0.0;
    if (lineNo < 0) {
        outOfRange("GetCostForUpgradeTimeLvOfLine", lineNo, timeLv);
        return 0.0;
    }
    return tables().lines[lineNo].timeUpgradeCost[timeLv - 1];
}

int ProductLineConfig::GetCostForPermernentEffect(int lineNo, int eid, int effectLv) {
    if (!validLine(lineNo)) {
        outOfRange("GetCostForPermernentEffect", lineNo, effectLv);
        return 0;
    }
    const ProductLineStaticCeil& line = tables().lines[lineNo];
    if (eid == 0 && effectLv >= 0) return effectLv < kEffectLevelCount ? line.diamondForRewardAddtion[effectLv] : 0;
    if (eid != 0 && effectLv == 0) return line.diamondForCutTime;
    return 0;
}

// Gives the highest level index, not a count, so the one-step effects return 0.
int ProductLineConfig::GetMaxLvOfPermernentEffect(int /*lineNo*/, int eid) {
    return eid == 0 ? kEffectLevelCount - 1 : 0;
}

// Turns the stored percentage into a factor: level 4 stores 10 and gives 1.1. A negative level
// means no bonus and gives 1, which leaves a product unchanged.
float ProductLineConfig::GetRewardAdditionRatioForPermernentEffect1(int lineNo, int effectLv) {
    if (effectLv < 0) return 1.0f;
    if (!validLine(lineNo) || effectLv >= kEffectLevelCount) {
        outOfRange("GetRewardAdditionRatioForPermernentEffect1", lineNo, effectLv);
        return 1.0f;
    }
    return 1.0f + static_cast<float>(tables().lines[lineNo].rewardAdditionRatio[effectLv]) / 100.0f;
}

// Gives the same percentage unconverted, so its neutral value is 0 rather than 1.
float ProductLineConfig::GetPermernentEffect1Promt(int lineNo, int effectLv) {
    if (effectLv < 0) return 0.0f;
    if (!validLine(lineNo) || effectLv >= kEffectLevelCount) {
        outOfRange("GetPermernentEffect1Promt", lineNo, effectLv);
        return 0.0f;
    }
    return static_cast<float>(tables().lines[lineNo].rewardAdditionRatio[effectLv]);
}

float ProductLineConfig::GetPermernentEffect2Promt(int lineNo, int effectLv) {
    return static_cast<float>(GetCutTimeRatioForPermernentEffect2(lineNo, effectLv));
}

// The cut is one value per line, 50 in the built-in tables, and is the same for each level from 0
// up; a negative level gives 0.
int ProductLineConfig::GetCutTimeRatioForPermernentEffect2(int lineNo, int effectLv) {
    if (effectLv < 0) return 0;
    if (!validLine(lineNo)) {
        outOfRange("GetCutTimeRatioForPermernentEffect2", lineNo, effectLv);
        return 0;
    }
    return tables().lines[lineNo].cutTimeRatio;
}

float ProductLineConfig::GetRewardAdditionRatioForLineLv(int lineNo, int lineLv) {
    if (!validLine(lineNo)) {
        outOfRange("GetRewardAdditionRatioForLineLv", lineNo, lineLv);
        return 1.0f;
    }
    const ProductLineTargetLvConfig& target = tables().targetLvReward[lineNo];
    float ratio = 1.0f;
    for (int i = 0; i < kMilestoneCount && lineLv + 1 >= target.targetLv[i]; ++i)
        ratio *= static_cast<float>(target.rewardAdditionTimes[i]);
    return ratio;
}

// Returns the next milestone as a level counted from 0: level 0 gives 24, and level 24, which has
// just reached 25, gives 49. From level 1999 on the answer is 1999, before the line is even
// checked.
int ProductLineConfig::GetNextTargetLvOfLine(int lineNo, int lineLv) {
    if (lineLv > 1998) return 1999;
    if (!validLine(lineNo)) {
        outOfRange("GetNextTargetLvOfLine", lineNo, lineLv);
        return 0;
    }
    for (int lv : tables().targetLvReward[lineNo].targetLv)
        if (lineLv + 1 < lv) return lv - 1;
    return 0;
}

int ProductLineConfig::GetLastTargetLvOfLine(int lineNo, int lineLv) {
    if (!validLine(lineNo)) {
        outOfRange("GetLastTargetLvOfLine", lineNo, lineLv);
        return 0;
    }
    const std::array<int, 17>& lvs = tables().targetLvReward[lineNo].targetLv;
    if (lineLv + 1 >= 2000) return lvs[kMilestoneCount - 2];
    for (int i = 0; i < kMilestoneCount; ++i) {
        // The first milestone still ahead marks the one before it as the last reached: level 30
        // displays as 31, stops at 50 and gives 24. Before the first milestone the result is 0.
        if (lineLv + 1 < lvs[i]) return i == 0 ? 0 : lvs[i - 1] - 1;
    }
    return 0;
}

// The overall cap of the line, whatever its level; GetLimitNumOfCurLineLv gives the count the
// current level allows.
int ProductLineConfig::GetLimitNumOfLine(int lineNo) {
    if (!validLine(lineNo)) {
        outOfRange("GetLimitNumOfLine", lineNo, 0);
        return 0;
    }
    return tables().maxLineNumArr[lineNo];
}

int ProductLineConfig::GetLimitNumOfCurLineLv(int lineNo, int lineLv) {
    const int* row = stationRow(lineNo);
    if (!row) return 0;
    int column = 0;
    while (column + 1 < kStationColumns && lineLv + 1 >= kStationLevelFrom[column + 1]) ++column;
    return row[column];
}

int ProductLineConfig::GetNextTargetLvForAddNumOfLine(int lineNo, int curNum) {
    const int* row = stationRow(lineNo);
    if (!row) return -1;
    for (int column = 0; column < kStationColumns; ++column)
        if (row[column] >= curNum + 1) return kStationLevelFrom[column] - 1;
    return 1999;
}

// Counts the thresholds reached and adds 1, so tiers start at 1: level 24 displays as 25 and gives
// tier 2. The line number is not checked; an unknown line uses the normal thresholds.
int ProductLineConfig::GetSkinTier(int lineNo, int lineLv) {
    const bool special = IsSpecialLine(lineNo);
    int passed = 0;
    if (special) {
        for (int lv : tables().lv2SkinIndexArrSpecial) passed += lv <= lineLv + 1 ? 1 : 0;
    } else {
        for (int lv : tables().lv2SkinIndexArr) passed += lv <= lineLv + 1 ? 1 : 0;
    }
    const int tier = passed + 1;
    // The six special thresholds would give a tier 7 from display level 200 on, so tier 6 is kept
    // as the last.
    return special && tier > 6 ? 6 : tier;
}

std::string ProductLineConfig::GetSkinName(int lineNo, int lineLv) {
    return localized("ProductLine_LV" + std::to_string(GetSkinTier(lineNo, lineLv)) + "name" +
                     std::to_string(lineNo + 1));
}

std::string ProductLineConfig::GetSkinDetail(int lineNo, int lineLv) {
    return localized("ProductLine_LV" + std::to_string(GetSkinTier(lineNo, lineLv)) + "Tips" +
                     std::to_string(lineNo + 1));
}

// Sprites count from 0 and tiers from 1, so tier 1 uses sprite 0.
int ProductLineConfig::GetSkinSpriteIndex(int lineNo, int lineLv) { return GetSkinTier(lineNo, lineLv) - 1; }

} // namespace prison
