// Built-in balance of the eleven production lines and the lookups the economy and panels use.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/storage/CSVSheet.h"

namespace prison {

template <class Tables>
class BuiltInTables;

// One line's static values (`ProductLineConfig::lines()[lineNo]`).
struct ProductLineStaticCeil {
    std::string nameOfLine;                        // English name, never shown
    double unlockCoin = 0.0;                       // price of building the line
    std::vector<double> lineAddCost;               // price of station n at n - 2 (8 normal, 5 special)
    std::array<float, 101> baseTime{};             // seconds of a cycle / batch by time level (100 unused)
    std::vector<float> restTime;                   // batch cool-down by time level: 101 special, empty normal
    std::array<double, 100> timeUpgradeCost{};     // entry t - 1: price of time level t
    std::array<int, 10> diamondForRewardAddtion{}; // diamonds for income-bonus level k
    std::array<int, 10> rewardAdditionRatio{};     // income bonus in percent at level k
    int diamondForCutTime = 0;                     // diamonds for the time-cut effect
    int cutTimeRatio = 0;                          // the time cut in percent

    bool operator==(const ProductLineStaticCeil&) const = default;
};

// One line's milestones (display levels) and the income multiplier gained at each.
struct ProductLineTargetLvConfig {
    std::array<int, 17> targetLv{};
    std::array<int, 17> rewardAdditionTimes{};

    bool operator==(const ProductLineTargetLvConfig&) const = default;
};

// Static tables of the production lines, numbered by `lineNo` 0..10 (2, 5, 8, 10 special).
// Filled with the built-in values on first use; the CSV loader overwrites most of them while
// the loading scene runs; read-only for everyone else. Levels are stored levels (`LineLv`
// 0..1999, shown as LineLv + 1). Every lookup is bounds-checked: the documented out-of-range
// results apply, and an index no table covers gives the neutral value (0, or 1 for
// multipliers) with an error log line instead of a read past the table.
class ProductLineConfig {
public:
    static constexpr int kLineCount = 11;
    static constexpr int kLineLevelCount = 2000;  // stored levels 0..1999
    static constexpr int kTimeLevelCount = 101;   // baseTime / restTime entries
    static constexpr int kTimeUpgradeCount = 100; // timeUpgradeCost entries
    static constexpr int kEffectLevelCount = 10;  // permanent income-bonus levels
    static constexpr int kMilestoneCount = 17;

    using LineGrid = std::array<std::array<double, kLineLevelCount>, kLineCount>;

    struct Tables {
        std::array<ProductLineStaticCeil, kLineCount> lines;
        LineGrid productLineBaseCoinArr{};    // base income per minute of one station
        LineGrid productLineLevelUpCoinArr{}; // entry j: price of stored level j -> j + 1
        std::array<ProductLineTargetLvConfig, kLineCount> targetLvReward;
        std::array<int, 9> lv2SkinIndexArr{};
        std::array<int, 6> lv2SkinIndexArrSpecial{};
        std::array<std::string, kLineCount> nameOfLines;
        std::array<int, kLineCount> maxLineNumArr{};
        std::array<std::string, kLineCount> projectNames;

        bool operator==(const Tables&) const = default;
    };

    // The whole set (built on first call).
    static const Tables& tables();
    static const std::array<ProductLineStaticCeil, kLineCount>& lines() { return tables().lines; }
    static const LineGrid& productLineBaseCoinArr() { return tables().productLineBaseCoinArr; }
    static const LineGrid& productLineLevelUpCoinArr() { return tables().productLineLevelUpCoinArr; }
    static const std::array<ProductLineTargetLvConfig, kLineCount>& targetLvReward() { return tables().targetLvReward; }
    static const std::array<int, 9>& lv2SkinIndexArr() { return tables().lv2SkinIndexArr; }
    static const std::array<int, 6>& lv2SkinIndexArrSpecial() { return tables().lv2SkinIndexArrSpecial; }
    static const std::array<std::string, kLineCount>& nameOfLines() { return tables().nameOfLines; }
    static const std::array<int, kLineCount>& maxLineNumArr() { return tables().maxLineNumArr; }
    static const std::array<std::string, kLineCount>& projectNames() { return tables().projectNames; }

    // Puts the built-in values back, generated afresh as on first use (World::Reset does it
    // once edited; the start-up benchmark; the game never calls it).
    static void ResetToDefaults();
    // Puts the tables back in the state of a fresh process: built-in values, except that the two
    // level grids are generated only at their first use, or by the CSV loader for the cells its
    // resources do not give (the start-up benchmark and the loader's tests).
    static void ForgetLevelGrids();

    // Hooks to the services these lookups consult, installed by their owners:
    // the localized text of a key (unset: ""), and whether the production speed-up runs
    // (`GameDataMgr.Instance.bInJiasuShengchan`; unset: false).
    using TextLookup = std::string (*)(std::string_view key);
    using FlagQuery = bool (*)();
    static void SetTextLookup(TextLookup lookup);
    static void SetProductionSpeedUpQuery(FlagQuery query);

    static bool IsSpecialLine(int lineNo);
    // Localized text of nameOfLines[lineNo]; "" for a line outside 0..10.
    static std::string GetProductLineName(int lineNo);
    // productLineBaseCoinArr[lineNo][lineLv]; 0 outside the grid.
    static double GetBaseRewardOfLine(int lineNo, int lineLv);
    // baseTime[timeLv] (timeLv 0..100), halved during the production speed-up; 0 outside.
    static float GetBaseTimeAccordingTimeLv(int lineNo, int timeLv);
    // restTime[timeLv] of a special line, halved during the speed-up; 0 for a normal line,
    // a lineNo outside 0..10 or a timeLv outside 0..100.
    static float GetCoolTimeAccordingTimeLv(int lineNo, int timeLv);
    // Price of reaching stored level lineLv; 0 when lineLv is outside 1..1999 or no line.
    static double GetCostForUpgradeLineLvOfLine(int lineNo, int lineLv);
    // Price of the num-th workstation; 0 when num < 2, num > GetLimitNumOfLine or no line.
    static double GetCostForAddNumOfLine(int lineNo, int num);
    // Price of time level timeLv; 0 when timeLv is outside 1..99 or no line.
    static double GetCostForUpgradeTimeLvOfLine(int lineNo, int timeLv);
    // Diamonds: eid 0 -> diamondForRewardAddtion[effectLv] (0 from level 10 on or below 0);
    // eid != 0 and effectLv 0 -> diamondForCutTime; otherwise 0.
    static int GetCostForPermernentEffect(int lineNo, int eid, int effectLv);
    // eid 0: 9 (the last income-bonus level); otherwise 0.
    static int GetMaxLvOfPermernentEffect(int lineNo, int eid);
    // 1 + rewardAdditionRatio[effectLv] / 100 in single precision; 1 below level 0.
    static float GetRewardAdditionRatioForPermernentEffect1(int lineNo, int effectLv);
    // rewardAdditionRatio[effectLv] as a float; 0 below level 0.
    static float GetPermernentEffect1Promt(int lineNo, int effectLv);
    // cutTimeRatio as a float / an int; 0 below level 0.
    static float GetPermernentEffect2Promt(int lineNo, int effectLv);
    static int GetCutTimeRatioForPermernentEffect2(int lineNo, int effectLv);
    // Product of the milestone multipliers reached at lineLv (single precision), 1 before any.
    static float GetRewardAdditionRatioForLineLv(int lineNo, int lineLv);
    // Stored level of the next milestone (1999 from stored level 1999 on).
    static int GetNextTargetLvOfLine(int lineNo, int lineLv);
    // Stored level of the last milestone passed (0 before the first; 1500 at the top).
    static int GetLastTargetLvOfLine(int lineNo, int lineLv);
    // maxLineNumArr[lineNo]; 0 outside 0..10.
    static int GetLimitNumOfLine(int lineNo);
    // Workstations allowed at this stored level; 0 outside 0..10.
    static int GetLimitNumOfCurLineLv(int lineNo, int lineLv);
    // Stored level at which station curNum + 1 becomes allowed (1999 when never); -1 for no line.
    static int GetNextTargetLvForAddNumOfLine(int lineNo, int curNum);
    // Appearance tier 1..10 (normal) or 1..6 (special) at this stored level.
    static int GetSkinTier(int lineNo, int lineLv);
    // Localized "ProductLine_LV<tier>name<lineNo + 1>" / "ProductLine_LV<tier>Tips<lineNo + 1>".
    static std::string GetSkinName(int lineNo, int lineLv);
    static std::string GetSkinDetail(int lineNo, int lineLv);
    // Index into the line's appearance picture list (tier - 1) for `UIResMgr.GetSkinSprite`.
    static int GetSkinSpriteIndex(int lineNo, int lineLv);

    // Splits `line` at `separator` and stores the numbers in row lineNo of `arr` from column
    // 0 on. Pieces beyond the row, and a row outside the grid, are ignored; a piece that is not
    // a number leaves its cell unchanged. Returns the number of cells written.
    template <typename T, std::size_t Rows, std::size_t Cols>
    static int ConvertSingleLineStrToArray(std::array<std::array<T, Cols>, Rows>& arr, std::string_view line,
                                           int lineNo, char separator) {
        if (lineNo < 0 || static_cast<std::size_t>(lineNo) >= Rows) return 0;
        int written = 0;
        std::size_t col = 0;
        for (std::size_t start = 0; col < Cols; ++col) {
            const std::size_t end = line.find(separator, start);
            T value{};
            if (CSVSheet::ParseCell(line.substr(start, end - start), value)) {
                arr[lineNo][col] = value;
                ++written;
            }
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return written;
    }
    // Fills the whole grid from one string, pieces / Rows pieces to a row.
    template <typename T, std::size_t Rows, std::size_t Cols>
    static int ConvertAllLinesStrToArray(std::array<std::array<T, Cols>, Rows>& arr, std::string_view line,
                                         char separator) {
        std::vector<std::string_view> pieces;
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find(separator, start);
            pieces.push_back(line.substr(start, end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        const std::size_t perRow = pieces.size() / Rows;
        int written = 0;
        for (std::size_t r = 0; r < Rows; ++r)
            for (std::size_t c = 0; c < perRow && c < Cols; ++c) {
                T value{};
                if (CSVSheet::ParseCell(pieces[r * perRow + c], value)) {
                    arr[r][c] = value;
                    ++written;
                }
            }
        return written;
    }

private:
    friend class CSVHelper;

    // The two grids of 2000 levels per line are most of the built-in tables' start-up cost, and
    // the CSV loader replaces them: they are generated only where it does not.
    enum class LevelGrid { BaseCoin, LevelUpCoin };
    using GridMask = std::array<std::bitset<kLineLevelCount>, kLineCount>;

    // The tables with every level grid generated.
    static Tables& mutableTables();
    // The tables as they stand: a grid still pending holds no values yet. The loader writes the
    // cells of its resource, then calls FillLevelGrid with the cells it wrote.
    static Tables& loaderTables();
    // The same without marking them edited (reads).
    static Tables& storedTables();
    static bool LevelGridPending(LevelGrid grid);
    // Generates the built-in values of the grid's cells that are not in `written` (every cell
    // when null); the grid is then no longer pending.
    static void FillLevelGrid(Tables& t, LevelGrid grid, const GridMask* written);
    // Everything but the level grids.
    static void FillBuiltIn(Tables& t);
};

} // namespace prison
