// Production-line lookups at their bounds and the rule-generated cells against listed samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"

namespace prison {
namespace {

using P = ProductLineConfig;

// Calls the static ProductLineConfig lookups at and just past their limits, then reads the grids
// behind them and compares these with samples and with the rules that generate them. Lines run
// from 0 to 10 and level indexes from 0 to 1999. An index outside a table yields a neutral answer
// instead of a failure, mostly 0, but 1 for the bonus ratios. The speed-up query, the text lookup
// and the log capture are static state, so tests that set them restore them before they end.
TEST(ProductLineConfig, LookupsAtTheirBounds) {
    // Price lookups take the level or count being reached, so the first price sits one step up:
    // level-up (0,1) gives 2 and station (0,2) gives 1000, while level 0 and station 1 cost 0.
    // Milestones and skins use zero-based levels, so index 24 is the 25th level and index 499 the
    // 500th.
    const struct {
        const char* what;
        // One signature serves lookups returning int, float or double, since each result widens to
        // double. That is why fractional float results are expected as 1.02f or 1.2f: the double
        // 1.02 is a different value.
        std::function<double()> lookup;
        double expected;
    } cases[] = {
        {"level-up (0,0)", [] { return P::GetCostForUpgradeLineLvOfLine(0, 0); }, 0},
        {"level-up (0,1)", [] { return P::GetCostForUpgradeLineLvOfLine(0, 1); }, 2},
        {"level-up (0,1999)", [] { return P::GetCostForUpgradeLineLvOfLine(0, 1999); }, 7.28029e50},
        {"level-up (0,2000)", [] { return P::GetCostForUpgradeLineLvOfLine(0, 2000); }, 0},
        {"level-up (11,5)", [] { return P::GetCostForUpgradeLineLvOfLine(11, 5); }, 0},
        {"level-up (-1,5)", [] { return P::GetCostForUpgradeLineLvOfLine(-1, 5); }, 0},
        {"station (0,1)", [] { return P::GetCostForAddNumOfLine(0, 1); }, 0},
        {"station (0,2)", [] { return P::GetCostForAddNumOfLine(0, 2); }, 1000},
        {"station (0,9)", [] { return P::GetCostForAddNumOfLine(0, 9); }, 5e23},
        {"station (0,10)", [] { return P::GetCostForAddNumOfLine(0, 10); }, 0},
        {"station (2,6)", [] { return P::GetCostForAddNumOfLine(2, 6); }, 1e19},
        {"station (2,7)", [] { return P::GetCostForAddNumOfLine(2, 7); }, 0},
        {"station (-1,2)", [] { return P::GetCostForAddNumOfLine(-1, 2); }, 0},
        {"time price (0,0)", [] { return P::GetCostForUpgradeTimeLvOfLine(0, 0); }, 0},
        {"time price (0,1)", [] { return P::GetCostForUpgradeTimeLvOfLine(0, 1); }, 100},
        {"time price (9,99)", [] { return P::GetCostForUpgradeTimeLvOfLine(9, 99); }, 1e36},
        {"time price (0,100)", [] { return P::GetCostForUpgradeTimeLvOfLine(0, 100); }, 0},
        {"income (0,0)", [] { return P::GetBaseRewardOfLine(0, 0); }, 60},
        {"income (0,1999)", [] { return P::GetBaseRewardOfLine(0, 1999); }, 12054},
        {"income (0,2000)", [] { return P::GetBaseRewardOfLine(0, 2000); }, 0},
        {"income (11,0)", [] { return P::GetBaseRewardOfLine(11, 0); }, 0},
        {"base time (0,0)", [] { return P::GetBaseTimeAccordingTimeLv(0, 0); }, 12},
        {"base time (3,100)", [] { return P::GetBaseTimeAccordingTimeLv(3, 100); }, 7.5},
        {"base time (0,101)", [] { return P::GetBaseTimeAccordingTimeLv(0, 101); }, 0},
        {"base time (0,-1)", [] { return P::GetBaseTimeAccordingTimeLv(0, -1); }, 0},
        {"cool time (0,5)", [] { return P::GetCoolTimeAccordingTimeLv(0, 5); }, 0},
        {"cool time (2,0)", [] { return P::GetCoolTimeAccordingTimeLv(2, 0); }, 20},
        {"cool time (10,99)", [] { return P::GetCoolTimeAccordingTimeLv(10, 99); }, 5},
        {"cool time (2,101)", [] { return P::GetCoolTimeAccordingTimeLv(2, 101); }, 0},
        {"cool time (11,0)", [] { return P::GetCoolTimeAccordingTimeLv(11, 0); }, 0},
        {"effect (0,0,0)", [] { return P::GetCostForPermernentEffect(0, 0, 0); }, 5},
        {"effect (10,0,9)", [] { return P::GetCostForPermernentEffect(10, 0, 9); }, 550},
        {"effect (0,0,10)", [] { return P::GetCostForPermernentEffect(0, 0, 10); }, 0},
        {"effect (0,0,-1)", [] { return P::GetCostForPermernentEffect(0, 0, -1); }, 0},
        {"effect (0,1,0)", [] { return P::GetCostForPermernentEffect(0, 1, 0); }, 100},
        {"effect (0,1,1)", [] { return P::GetCostForPermernentEffect(0, 1, 1); }, 0},
        {"max effect (0,0)", [] { return P::GetMaxLvOfPermernentEffect(0, 0); }, 9},
        {"max effect (0,1)", [] { return P::GetMaxLvOfPermernentEffect(0, 1); }, 0},
        {"bonus ratio (0,-1)", [] { return P::GetRewardAdditionRatioForPermernentEffect1(0, -1); }, 1},
        {"bonus ratio (0,0)", [] { return P::GetRewardAdditionRatioForPermernentEffect1(0, 0); }, 1.02f},
        {"bonus ratio (0,9)", [] { return P::GetRewardAdditionRatioForPermernentEffect1(0, 9); }, 1.2f},
        {"bonus ratio (0,10)", [] { return P::GetRewardAdditionRatioForPermernentEffect1(0, 10); }, 1},
        {"bonus prompt (0,-1)", [] { return P::GetPermernentEffect1Promt(0, -1); }, 0},
        {"bonus prompt (0,9)", [] { return P::GetPermernentEffect1Promt(0, 9); }, 20},
        {"cut prompt (0,0)", [] { return P::GetPermernentEffect2Promt(0, 0); }, 50},
        {"cut prompt (0,-1)", [] { return P::GetPermernentEffect2Promt(0, -1); }, 0},
        {"cut ratio (5,3)", [] { return P::GetCutTimeRatioForPermernentEffect2(5, 3); }, 50},
        {"milestones (0,23)", [] { return P::GetRewardAdditionRatioForLineLv(0, 23); }, 1},
        {"milestones (0,24)", [] { return P::GetRewardAdditionRatioForLineLv(0, 24); }, 2},
        {"milestones (0,74)", [] { return P::GetRewardAdditionRatioForLineLv(0, 74); }, 24},
        {"milestones (10,99)", [] { return P::GetRewardAdditionRatioForLineLv(10, 99); }, 1500},
        {"milestones (11,99)", [] { return P::GetRewardAdditionRatioForLineLv(11, 99); }, 1},
        {"next milestone (0,0)", [] { return P::GetNextTargetLvOfLine(0, 0); }, 24},
        {"next milestone (0,24)", [] { return P::GetNextTargetLvOfLine(0, 24); }, 49},
        {"next milestone (0,1998)", [] { return P::GetNextTargetLvOfLine(0, 1998); }, 1999},
        {"next milestone (0,1999)", [] { return P::GetNextTargetLvOfLine(0, 1999); }, 1999},
        {"last milestone (0,23)", [] { return P::GetLastTargetLvOfLine(0, 23); }, 0},
        {"last milestone (0,24)", [] { return P::GetLastTargetLvOfLine(0, 24); }, 24},
        {"last milestone (0,1998)", [] { return P::GetLastTargetLvOfLine(0, 1998); }, 1499},
        {"last milestone (0,1999)", [] { return P::GetLastTargetLvOfLine(0, 1999); }, 1500},
        {"station limit (2)", [] { return P::GetLimitNumOfLine(2); }, 6},
        {"station limit (11)", [] { return P::GetLimitNumOfLine(11); }, 0},
        {"stations at (3,0)", [] { return P::GetLimitNumOfCurLineLv(3, 0); }, 1},
        {"stations at (0,0)", [] { return P::GetLimitNumOfCurLineLv(0, 0); }, 3},
        {"stations at (0,1498)", [] { return P::GetLimitNumOfCurLineLv(0, 1498); }, 8},
        {"stations at (0,1499)", [] { return P::GetLimitNumOfCurLineLv(0, 1499); }, 9},
        {"stations at (10,1999)", [] { return P::GetLimitNumOfCurLineLv(10, 1999); }, 6},
        {"stations at (11,0)", [] { return P::GetLimitNumOfCurLineLv(11, 0); }, 0},
        {"skin tier normal at 499", [] { return P::GetSkinTier(0, 498); }, 9},
        {"skin tier normal at 500", [] { return P::GetSkinTier(0, 499); }, 10},
        {"skin tier line 0 at 60", [] { return P::GetSkinTier(0, 59); }, 3},
        {"skin tier special at 1999", [] { return P::GetSkinTier(8, 1998); }, 6},
        {"skin sprite special at 1999", [] { return P::GetSkinSpriteIndex(8, 1998); }, 5},
    };
    // All the cases share this one expectation, so the label is what tells which lookup failed. A
    // failure does not stop the remaining cases.
    for (const auto& c : cases) EXPECT_EQ(c.lookup(), c.expected) << c.what;
}

TEST(ProductLineConfig, LevelAtWhichTheNextStationIsAllowed) {
    const struct {
        std::vector<int> lines;
        std::vector<int> levels;
    } groups[] = {
        {{0, 1, 4}, {0, 0, 0, 24, 74, 149, 399, 799, 1499, 1999}},
        {{2, 5, 8}, {0, 0, 0, 24, 74, 399, 1999}},
        {{3, 6, 7, 9}, {0, 49, 99, 199, 299, 399, 499, 799, 1499, 1999}},
        {{10}, {0, 24, 74, 149, 799, 1499, 1999}},
    };
    for (const auto& g : groups)
        for (int line : g.lines)
            for (std::size_t cur = 0; cur < g.levels.size(); ++cur) {
                EXPECT_EQ(P::GetNextTargetLvForAddNumOfLine(line, static_cast<int>(cur)), g.levels[cur])
                    << line << "/" << cur;
                // The level returned is where the station table really allows one more.
                if (g.levels[cur] < 1999 && g.levels[cur] > 0) {
                    EXPECT_GE(P::GetLimitNumOfCurLineLv(line, g.levels[cur]), static_cast<int>(cur) + 1);
                }
            }
    // An unknown line gives -1 here, since 0 is already a valid answer.
    EXPECT_EQ(P::GetNextTargetLvForAddNumOfLine(11, 1), -1);
}

TEST(ProductLineConfig, OnlyIndexesNoTableCoversAreLogged) {
    // There is no fixture to handle the log, so the test starts the capture itself, then clears it
    // so that lines left by earlier tests do not count.
    engine::Debug::StartCapture();
    engine::Debug::ClearCaptured();
    P::GetCostForUpgradeLineLvOfLine(0, 0);
    P::GetCostForAddNumOfLine(2, 7);
    P::GetCoolTimeAccordingTimeLv(0, 5);
    EXPECT_TRUE(engine::Debug::Captured().empty());
    // A negative line and time level 101, one past the last index of 100, lie outside every table.
    // Each is logged once under the name of its lookup.
    P::GetBaseRewardOfLine(-1, 0);
    P::GetBaseTimeAccordingTimeLv(0, 101);
    EXPECT_EQ(engine::Debug::CountContaining("GetBaseRewardOfLine"), 1);
    EXPECT_EQ(engine::Debug::CountContaining("GetBaseTimeAccordingTimeLv"), 1);
    // Stopping and clearing keeps this capture from reaching tests that run later in the same
    // process.
    engine::Debug::StopCapture();
    engine::Debug::ClearCaptured();
}

TEST(ProductLineConfig, SpeedUpHalvesTimesAndTextsComeThroughTheLookup) {
    // The query applies to every later time lookup in the process. Left in place, it would halve
    // the 12 and 20 seconds that the bounds test expects if that test ran afterwards.
    P::SetProductionSpeedUpQuery([] { return true; });
    // Wrapping the key in brackets makes the returned text reveal exactly which key was built.
    P::SetTextLookup([](std::string_view key) { return std::string("[").append(key).append("]"); });
    EXPECT_EQ(P::GetBaseTimeAccordingTimeLv(0, 0), 6.0f);
    EXPECT_EQ(P::GetCoolTimeAccordingTimeLv(2, 0), 10.0f);
    EXPECT_EQ(P::GetProductLineName(0), "[BuildPanel_itemname3]");
    EXPECT_EQ(P::GetProductLineName(10), "[BuildPanel_itemname13]");
    // The key combines the skin tier with the line number counted from one: GetSkinTier(0, 59) is
    // 3, which gives LV3 and name1.
    EXPECT_EQ(P::GetSkinName(0, 59), "[ProductLine_LV3name1]");
    EXPECT_EQ(P::GetSkinDetail(10, 1998), "[ProductLine_LV6Tips11]");
    // Null removes both hooks. The two checks that follow confirm that times are back to full
    // length and that names are empty when no lookup is set.
    P::SetProductionSpeedUpQuery(nullptr);
    P::SetTextLookup(nullptr);
    EXPECT_EQ(P::GetBaseTimeAccordingTimeLv(0, 0), 12.0f);
    EXPECT_EQ(P::GetProductLineName(0), "");
}

TEST(ProductLineConfig, BaseIncomeMatchesListedSamples) {
    const double samples[P::kLineCount][4] = {
        {60, 654, 6054, 12054},
        {36, 3600, 36000, 72000},
        {97, 9700, 97000, 194000},
        {3060, 45432, 430632, 858632},
        {122400, 2061216, 19686816, 39270816},
        {2.5716e9, 4.839177e10, 4.64939e11, 9.27769e11},
        {2e12, 4e13, 4e14, 8e14},
        {2e14, 5e15, 4e16, 9e16},
        {8.57143e15, 2.03743e17, 1.97803e18, 3.94946e18},
        {2e18, 5e19, 5e20, 1e21},
        {2.85714e20, 9.71428e21, 9.54285e22, 1.90667e23},
    };
    const int levels[4] = {0, 99, 999, 1999};
    const auto& grid = P::productLineBaseCoinArr();
    for (int line = 0; line < P::kLineCount; ++line) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(grid[line][levels[i]], samples[line][i]) << line << "/" << levels[i];
        for (int j = 1; j < P::kLineLevelCount; ++j) ASSERT_GE(grid[line][j], grid[line][j - 1]) << line << "/" << j;
    }
    EXPECT_EQ(grid[6][1], 2e12); // 2.4e12 to one digit
    EXPECT_EQ(grid[5][1], 3.03443e9);
}

TEST(ProductLineConfig, LevelUpPricesMatchListedSamplesAndStayNearTheirRule) {
    const struct {
        double first, ratio;
        double at[4];
        double tolerance;
    } rules[P::kLineCount] = {
        {2, 1.06, {3.38, 640, 3.81583e25, 7.28029e50}, 0.005},
        {100, 1.0635, {174, 44362, 5.13756e28, 2.63945e55}, 0.005},
        {500, 1.067, {896, 307077, 6.84266e30, 9.3644e58}, 0.005},
        {10000, 1.0675, {18002, 6433103, 2.18532e32, 4.77564e60}, 0.005},
        {100000, 1.075, {191724, 128658345, 2.38263e36, 5.6769e67}, 0.005},
        {2e9, 1.0635, {3480706817, 8.87242e11, 1.02751e36, 5.2789e62}, 0.005},
        {2e12, 1.0645, {4e12, 1e15, 3e39, 3e66}, 0.5},
        {2e16, 1.0655, {4e16, 1e19, 7e43, 2e71}, 0.5},
        {2e20, 1.0665, {4e20, 1e23, 2e48, 1e76}, 0.5},
        {2e24, 1.0675, {3.6e24, 1.29e27, 4.37e52, 9.55e80}, 0.005},
        {2e29, 1.0675, {3.60032e29, 1.28662e32, 4.37065e57, 9.55128e85}, 5e-6},
    };
    // The last sample is index 1998, because the grid entry at j is the price for reaching level j
    // + 1. It is the value that the lookup returns for level 1999.
    const int levels[4] = {9, 99, 999, 1998};
    const auto& grid = P::productLineLevelUpCoinArr();
    for (int line = 0; line < P::kLineCount; ++line) {
        const auto& r = rules[line];
        EXPECT_EQ(grid[line][0], r.first) << line;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(grid[line][levels[i]], r.at[i]) << line << "/" << levels[i];
        for (int j = 0; j < P::kLineLevelCount; ++j) {
            const double exact = r.first * std::pow(r.ratio, j);
            // The quotient turns the error into a relative one. Prices run from 2 to beyond 1e85,
            // so no absolute tolerance could fit them all.
            ASSERT_LE(std::abs(grid[line][j] / exact - 1), r.tolerance * 1.0001) << line << "/" << j;
            if (j > 0) { ASSERT_GE(grid[line][j], grid[line][j - 1]) << line << "/" << j; }
        }
    }
}

TEST(ProductLineConfig, TimeUpgradePricesFollowTheirRule) {
    const auto& lines = P::lines();
    // These are powers of 1.8 times 100, kept to six digits: 100 * 1.8^5 = 1889.568 becomes
    // 1889.57.
    const double line0[] = {100, 180, 324, 583.2, 1049.76, 1889.57};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[0].timeUpgradeCost[i], line0[i]) << i;
    const double line9[] = {1e11, 2e11, 3e11, 6e11, 1e12, 2e12};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[9].timeUpgradeCost[i], line9[i]) << i;
    // The lookup for time level 99 returns this entry, as the array starts with the price of level
    // 1.
    EXPECT_EQ(lines[9].timeUpgradeCost[98], 1e36);
    EXPECT_EQ(lines[9].timeUpgradeCost[99], 2e36);
    EXPECT_EQ(lines[8].timeUpgradeCost[10], 1.024e13);
    const double first[] = {100, 1000, 2500, 1e5, 5e5, 1e6, 1e7, 1e8, 1e10, 0, 1e13};
    for (int line = 0; line < P::kLineCount; ++line) {
        if (line == 9) continue;
        const double ratio = line == 8 ? 2.0 : 1.8;
        for (int i = 0; i < P::kTimeUpgradeCount; ++i) {
            const double exact = first[line] * std::pow(ratio, i);
            // Six kept digits allow a relative error of up to 5e-6, and the small excess covers
            // floating-point noise.
            EXPECT_LE(std::abs(lines[line].timeUpgradeCost[i] / exact - 1), 5.0001e-6) << line << "/" << i;
        }
    }
}

TEST(ProductLineConfig, TimeCurvesMatchListedSamples) {
    const int levels[] = {0, 1, 2, 5, 10, 20, 30, 50, 75, 98, 99};
    // The values in at correspond one to one with the entries of levels, and end is the value at
    // index 100. The comment letters name the curves that curveOf uses further down, apart from E,
    // which is a rest-time curve.
    const struct {
        int line;
        bool rest;
        float at[11];
        float end;
    } curves[] = {
        {0, false, {12, 11.4f, 11.1f, 10.3f, 9.1f, 7.4f, 6.2f, 4.8f, 3.7f, 3, 3}, 3},              // A
        {1, false, {30, 28.6f, 27.8f, 25.6f, 22.7f, 18.5f, 15.6f, 11.9f, 9.2f, 7.6f, 7.5f}, 7.5f}, // B
        {3, false, {30, 29.7f, 28.8f, 26.5f, 23.4f, 19, 16, 12.1f, 9.3f, 7.7f, 7.6f}, 7.5f},       // C
        {2, false, {40, 38.1f, 37, 34.2f, 30.3f, 24.7f, 20.8f, 15.9f, 12.2f, 10.1f, 10}, 10},      // D
        {2, true, {20, 19, 18.5f, 17.1f, 15.2f, 12.3f, 10.4f, 7.9f, 6.1f, 5.1f, 5}, 5},            // E
    };
    for (const auto& c : curves) {
        const auto& line = P::lines()[c.line];
        // Raw pointers let one loop read either list. The rest flag may be set only for a line
        // that has rest times, since indexing the empty list of any other line would read out of
        // bounds.
        const float* t = c.rest ? line.restTime.data() : line.baseTime.data();
        for (int i = 0; i < 11; ++i) EXPECT_EQ(t[levels[i]], c.at[i]) << c.line << "/" << levels[i];
        EXPECT_EQ(t[100], c.end);
    }
    const char curveOf[] = "ABDCBDBBDBD";
    for (int lineNo = 0; lineNo < P::kLineCount; ++lineNo) {
        const auto& line = P::lines()[lineNo];
        EXPECT_EQ(line.baseTime[0], curveOf[lineNo] == 'A' ? 12.0f : curveOf[lineNo] == 'D' ? 40.0f : 30.0f);
        for (int i = 1; i < P::kTimeLevelCount; ++i) EXPECT_LE(line.baseTime[i], line.baseTime[i - 1]);
        EXPECT_EQ(line.restTime.size(), P::IsSpecialLine(lineNo) ? 101u : 0u);
        for (std::size_t i = 1; i < line.restTime.size(); ++i) EXPECT_LE(line.restTime[i], line.restTime[i - 1]);
    }
    EXPECT_EQ(P::lines()[4].baseTime, P::lines()[1].baseTime); // both curve B
}

TEST(ProductLineConfig, PerLineValuesAsListed) {
    const auto& lines = P::lines();
    // This name is stored in the table itself and needs no text lookup, unlike GetProductLineName,
    // which is empty without one.
    EXPECT_EQ(lines[0].nameOfLine, "Clothes Washer Production Line");
    EXPECT_EQ(lines[10].unlockCoin, 5e41);
    EXPECT_EQ(lines[8].unlockCoin, 1.5e32);
    EXPECT_EQ(lines[4].lineAddCost, (std::vector<double>{5e13, 5e16, 1e21, 5e22, 5e24, 5e26, 1.56e27, 7.81e30}));
    EXPECT_EQ(lines[5].lineAddCost, (std::vector<double>{1.2e18, 1.27e21, 6.5e22, 6.6e24, 1.1e31}));
    EXPECT_EQ(lines[9].diamondForRewardAddtion[9], 50 + 55 * 9);
    EXPECT_EQ(lines[3].rewardAdditionRatio[4], 10);
    EXPECT_EQ(lines[7].diamondForCutTime, 800);
    EXPECT_EQ(P::targetLvReward()[10].rewardAdditionTimes[16], 8000);
    EXPECT_EQ(P::targetLvReward()[4].rewardAdditionTimes[13], 44444);
    EXPECT_EQ(P::targetLvReward()[3].targetLv[14], 1250);
    EXPECT_EQ(P::projectNames()[8], "llibrary");
    EXPECT_EQ(P::maxLineNumArr()[10], 6);
}

TEST(ProductLineConfig, LineStringsFillOneGridRow) {
    // Starting from zeros makes a cell that the parser left alone recognisable.
    std::array<std::array<double, 4>, 2> grid{};
    // The result counts the cells stored, not the pieces read: five pieces, of which x is not a
    // number and 99 has no column, leave 3.
    EXPECT_EQ(P::ConvertSingleLineStrToArray(grid, "1,2E+12,8.57143E+15,x,99", 1, ','), 3);
    EXPECT_EQ(grid[1][0], 1);
    EXPECT_EQ(grid[1][1], 2e12);
    EXPECT_EQ(grid[1][2], 8.57143e15);
    EXPECT_EQ(grid[1][3], 0); // not a number: left alone; the fifth piece has no column
    // Row 2 does not exist in a grid of two rows, so nothing is stored and the count is 0.
    EXPECT_EQ(P::ConvertSingleLineStrToArray(grid, "5", 2, ','), 0);
    // Six pieces over two rows make three per row, so 3 ends up in row 0 at index 2 and 4 opens
    // row 1, replacing the 1 stored earlier. Filling by the grid's width of four would have put
    // the 4 at the end of row 0.
    EXPECT_EQ(P::ConvertAllLinesStrToArray(grid, "1;2;3;4;5;6", ';'), 6);
    EXPECT_EQ(grid[0][2], 3);
    EXPECT_EQ(grid[1][0], 4);
}

} // namespace
} // namespace prison
