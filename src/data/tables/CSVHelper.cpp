// The sixteen positional CSV tables written over the built-in balance tables.
#include "data/tables/CSVHelper.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/storage/CSVSheet.h"

namespace prison {
namespace {

// One resource being read: finds the cells, converts them and reports what it had to skip.
class TableReader {
public:
    explicit TableReader(std::string_view name) : path_("Data/" + std::string(name)) {
        if (auto sheet = CSVSheet::Load(name)) {
            sheet_ = std::move(*sheet);
        } else {
            // Makes every later read() return at once, so an absent resource costs one warning
            // instead of one per cell.
            missing_ = true;
            engine::Debug::LogWarning("CSV " + path_ + " missing, built-in values kept");
        }
    }
    // The destructor writes the closing log lines, so a copy would write them twice.
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // Missing rows are summed up here, when the Config method ends: with 30 rows in the sheet and
    // row 49 requested, one line names rows 30-49.
    ~TableReader() {
        if (lastMissingRow_ > 0) {
            // At least 1, since row 0 is the header and an empty sheet would otherwise start the
            // range there.
            const int first = std::max<int>(1, static_cast<int>(sheet_.rowCount()));
            report("rows " + std::to_string(first) + "-" + std::to_string(lastMissingRow_) +
                   " missing, built-in values kept");
        }
        // Comes after the row summary, because report() may itself raise unreported_ once the
        // limit is reached.
        if (unreported_ > 0)
            engine::Debug::LogWarning("CSV " + path_ + ": " + std::to_string(unreported_) +
                                      " further cells kept at built-in values");
    }

    // Whether the cell was there and a number, and so written.
    template <typename T>
    bool read(int row, int col, T& target) {
        if (missing_) return false;
        if (static_cast<std::size_t>(row) >= sheet_.rowCount()) {
            // Only the highest row is kept; the destructor derives the start of the gap from
            // rowCount().
            lastMissingRow_ = std::max(lastMissingRow_, row);
            return false;
        }
        const CSVSheet::Row cells = sheet_.row(static_cast<std::size_t>(row));
        if (static_cast<std::size_t>(col) >= cells.size()) {
            report(where(row, col) + " missing, built-in value kept");
            return false;
        }
        if (CSVSheet::ParseCell(cells[col], target)) return true;
        report(where(row, col) + " is not a number (\"" + std::string(cells[col]) + "\"), built-in value kept");
        return false;
    }

    // Reads rows r0..r1 and columns c0..c1 into target(r, c).
    template <typename F>
    void readRange(int r0, int r1, int c0, int c1, F&& target) {
        // target(r, c) runs before read() checks anything, so it must yield a valid reference even
        // for cells the sheet lacks.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) read(r, c, target(r, c));
    }

private:
    static constexpr int kMaxLines = 10; // per table, so a wrong file does not flood the log

    static std::string where(int row, int col) {
        return "row " + std::to_string(row) + ", column " + std::to_string(col);
    }
    void report(const std::string& what) {
        // The first ten messages are written; from the eleventh on they are only counted for the
        // destructor.
        if (reported_ >= kMaxLines) {
            ++unreported_;
            return;
        }
        ++reported_;
        engine::Debug::LogWarning("CSV " + path_ + ": " + what);
    }

    std::string path_;
    CSVSheet sheet_;
    bool missing_ = false;
    // 0 stands for none, which works because the loaders request data rows from 1 up.
    int lastMissingRow_ = 0;
    int reported_ = 0;
    int unreported_ = 0;
};

// Zero-based indices of the lines that columns 1 to 4 of "LineTimes" belong to, in column order.
constexpr int kSpecialLines[4] = {2, 5, 8, 10};

} // namespace

CSVHelper::Sheet CSVHelper::readCSV(std::string_view tableName) {
    auto text = engine::Resources::LoadText("Data/" + std::string(tableName));
    return text ? CSVSheet(*text).ToStrings() : Sheet{};
}

// Each step opens and closes its own TableReader, so the log lines of one resource end before the
// next begins. ConfigGate covers three resources, the other thirteen calls one each.
CSVHelper::CSVHelper() {
    ConfigJailRevonate();
    ConfigGate();
    ConfigCeil();
    ConfigJailJiJian();
    ConfigPLBuildCost();
    ConfigPLEffect1();
    ConfigPLEffect2();
    ConfigPLColdTime();
    ConfigPLProduceTime();
    ConfigPLTimeUpCost();
    ConfigPLNumAddCost();
    ConfigPLLvReward();
    ConfigPLBaseProduceCoin();
    ConfigPLLvUpCost();
}

// Row r goes to levels[r], not r - 1 as in the other tables: rows 1-5 fill elements 1-5 and
// element 0 keeps its built-in value.
void CSVHelper::ConfigJailRevonate() {
    TableReader t("RemovalNumerical");
    auto& levels = JailConfig::mutableTables().reConstructConfig;
    t.readRange(1, 5, 1, 1, [&](int r, int) -> double& { return levels[r].reConstructCost; });
    t.readRange(1, 5, 2, 2, [&](int r, int) -> int& { return levels[r].rewardAdditionRatio; });
}

void CSVHelper::ConfigGate() {
    ConfigGateUpCost();
    ConfigGateEfficient();
    ConfigGateBuildCost();
}

// Columns are gates and rows are levels, both shifted by one: row 4, column 3 lands in
// gates[2].upgradeGateCost[3].
void CSVHelper::ConfigGateUpCost() {
    TableReader t("EntranceUPCost");
    auto& gates = GateConfig::mutableTables().gates;
    t.readRange(1, 49, 1, 6, [&](int r, int c) -> double& { return gates[c - 1].upgradeGateCost[r - 1]; });
}

// Laid out like the prices but one row longer; row 50 fills prisonerRate[49].
void CSVHelper::ConfigGateEfficient() {
    TableReader t("EntranceSpeed");
    auto& gates = GateConfig::mutableTables().gates;
    t.readRange(1, 50, 1, 6, [&](int r, int c) -> float& { return gates[c - 1].prisonerRate[r - 1]; });
}

// Here the row picks the gate, as there is a single data column.
void CSVHelper::ConfigGateBuildCost() {
    TableReader t("EntranceBuildCost");
    auto& gates = GateConfig::mutableTables().gates;
    t.readRange(1, 6, 1, 1, [&](int r, int) -> double& { return gates[r - 1].buildCost; });
}

// Column 2 stops a row before column 1, so a blank price beside the last capacity in row 32 is
// neither read nor logged.
void CSVHelper::ConfigCeil() {
    TableReader t("CellNumerical");
    auto& cells = JailCellConfig::mutableTables();
    t.readRange(1, 32, 1, 1, [&](int r, int) -> int& { return cells.maxPrisonerNum[r - 1]; });
    t.readRange(1, 31, 2, 2, [&](int r, int) -> double& { return cells.upgradeCost[r - 1]; });
}

// Eleven rates but ten prices: row 11 has no price to read. Rows shift by one here, so row 1 is
// lvConfig[0].
void CSVHelper::ConfigJailJiJian() {
    TableReader t("CapitalConstructionNumerical");
    auto& levels = JailConfig::mutableTables().lvConfig;
    t.readRange(1, 11, 1, 1, [&](int r, int) -> int& { return levels[r - 1].prisonerRate; });
    t.readRange(1, 10, 2, 2, [&](int r, int) -> double& { return levels[r - 1].upgradeLvCost; });
}

void CSVHelper::ConfigPLBuildCost() {
    TableReader t("LineUnlockCost");
    auto& lines = ProductLineConfig::loaderTables().lines;
    t.readRange(1, 11, 1, 1, [&](int r, int) -> double& { return lines[r - 1].unlockCoin; });
}

// The column picks the line and the row the entry within it, so row 10, column 11 fills
// lines[10].diamondForRewardAddtion[9].
void CSVHelper::ConfigPLEffect1() {
    TableReader t("PermanentOneNumerical");
    auto& lines = ProductLineConfig::loaderTables().lines;
    t.readRange(1, 10, 1, 11, [&](int r, int c) -> int& { return lines[c - 1].diamondForRewardAddtion[r - 1]; });
}

// Turned round from ConfigPLEffect1: one value per line, with the line picked by the row.
void CSVHelper::ConfigPLEffect2() {
    TableReader t("PermanentTwoNumerical");
    auto& lines = ProductLineConfig::loaderTables().lines;
    t.readRange(1, 11, 1, 1, [&](int r, int) -> int& { return lines[r - 1].diamondForCutTime; });
}

void CSVHelper::ConfigPLColdTime() {
    TableReader t("LineTimes");
    auto& lines = ProductLineConfig::loaderTables().lines;
    for (int c = 1; c <= 4; ++c) {
        std::vector<float>& rest = lines[kSpecialLines[c - 1]].restTime;
        // Sized before reading, since the lambda hands out references into this vector and indexes
        // up to rest[99]. kTimeLevelCount must therefore not drop below 100.
        if (rest.size() < 100) rest.resize(ProductLineConfig::kTimeLevelCount, 0.0f);
        t.readRange(1, 100, c, c, [&](int r, int) -> float& { return rest[r - 1]; });
    }
}

void CSVHelper::ConfigPLProduceTime() {
    TableReader t("LineProcess");
    auto& lines = ProductLineConfig::loaderTables().lines;
    t.readRange(1, 100, 1, 11, [&](int r, int c) -> float& { return lines[c - 1].baseTime[r - 1]; });
}

void CSVHelper::ConfigPLTimeUpCost() {
    TableReader t("LineTimeUpCost");
    auto& lines = ProductLineConfig::loaderTables().lines;
    t.readRange(1, 100, 1, 11, [&](int r, int c) -> double& { return lines[c - 1].timeUpgradeCost[r - 1]; });
}

void CSVHelper::ConfigPLNumAddCost() {
    TableReader t("LineAddCost");
    auto& lines = ProductLineConfig::loaderTables().lines;
    // Row r is workstation r; station 1 costs nothing, special lines stop at station 6.
    for (int c = 1; c <= ProductLineConfig::kLineCount; ++c) {
        std::vector<double>& costs = lines[c - 1].lineAddCost;
        // Entry 0 belongs to station 2, so a special line reads rows 2-6 into costs[0..4] and an
        // ordinary one rows 2-9 into costs[0..7].
        const int lastRow = ProductLineConfig::IsSpecialLine(c - 1) ? 6 : 9;
        if (costs.size() < static_cast<std::size_t>(lastRow - 1)) costs.resize(lastRow - 1, 0.0);
        t.readRange(2, lastRow, c, c, [&](int r, int) -> double& { return costs[r - 2]; });
    }
}

// Column c selects the target list of line c - 1, and rows 1-17 fill its entries 0-16.
void CSVHelper::ConfigPLLvReward() {
    TableReader t("LineLevelEarnings");
    auto& targets = ProductLineConfig::loaderTables().targetLvReward;
    t.readRange(1, 17, 1, 11, [&](int r, int c) -> int& { return targets[c - 1].rewardAdditionTimes[r - 1]; });
}

// Rows 1-2000, columns 1-11 of a level grid; a grid not generated yet gets its built-in values
// only in the cells the resource does not give.
void CSVHelper::ReadLevelGrid(std::string_view name, bool levelUpCost) {
    TableReader t(name);
    // Kind and grid are both chosen from levelUpCost and must name the same grid, or the wrong one
    // would be filled below.
    const auto kind = levelUpCost ? ProductLineConfig::LevelGrid::LevelUpCoin : ProductLineConfig::LevelGrid::BaseCoin;
    ProductLineConfig::Tables& tables = ProductLineConfig::loaderTables();
    auto& grid = levelUpCost ? tables.productLineLevelUpCoinArr : tables.productLineBaseCoinArr;
    // One bit per cell, set only when read() stored a number; readRange() drops that result, hence
    // the explicit loops.
    auto written = std::make_unique<ProductLineConfig::GridMask>();
    for (int r = 1; r <= ProductLineConfig::kLineLevelCount; ++r)
        for (int c = 1; c <= ProductLineConfig::kLineCount; ++c)
            if (t.read(r, c, grid[c - 1][r - 1])) (*written)[c - 1].set(r - 1);
    // Runs after the reading so that the mask is complete and loaded cells are spared. A grid that
    // is no longer pending already holds values in the cells the resource left out.
    if (ProductLineConfig::LevelGridPending(kind)) ProductLineConfig::FillLevelGrid(tables, kind, written.get());
}

void CSVHelper::ConfigPLBaseProduceCoin() { ReadLevelGrid("LineOutPutTime", false); }

void CSVHelper::ConfigPLLvUpCost() { ReadLevelGrid("LineLevelCost", true); }

} // namespace prison
