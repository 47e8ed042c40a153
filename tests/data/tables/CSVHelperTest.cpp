// CSV loader: format, exact ranges overwritten, mended faults, locale independence.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <string>

#include "data/tables/CSVHelper.h"
#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/storage/CSVSheet.h"
#include "support/GameTest.h"

namespace prison {
namespace {

namespace fs = std::filesystem;

// Runs the table loader against resources written for each test and compares the global config
// tables with a snapshot taken beforehand. Generated cells hold row * 100 + column, so a value
// that lands in the wrong place shows up and tells where it came from. A snapshot must be taken
// before the loader is constructed, because the constructor overwrites the tables in place. Tests
// that need their own resources switch to an empty root first, where each file not written counts
// as missing.
struct Snapshot {
    std::unique_ptr<ProductLineConfig::Tables> lines;
    GateConfig::Tables gates;
    JailCellConfig::Tables cells;
    JailConfig::Tables jail;

    static Snapshot take() {
        // These are copies, so later loading cannot alter them. The line tables hold two grids of
        // 11 by 2000 values and therefore go on the heap instead of the stack.
        return {std::make_unique<ProductLineConfig::Tables>(ProductLineConfig::tables()), GateConfig::tables(),
                JailCellConfig::tables(), JailConfig::tables()};
    }
};

void expectTablesEqual(const Snapshot& expected) {
    // The parts are compared before the whole, so that a failure names the table that differs; the
    // whole then covers the remaining fields. Plain == inside EXPECT_TRUE avoids printing
    // thousands of values.
    EXPECT_TRUE(ProductLineConfig::tables().lines == expected.lines->lines);
    EXPECT_TRUE(ProductLineConfig::tables().targetLvReward == expected.lines->targetLvReward);
    EXPECT_TRUE(ProductLineConfig::tables().productLineBaseCoinArr == expected.lines->productLineBaseCoinArr);
    EXPECT_TRUE(ProductLineConfig::tables().productLineLevelUpCoinArr == expected.lines->productLineLevelUpCoinArr);
    EXPECT_TRUE(ProductLineConfig::tables() == *expected.lines);
    EXPECT_TRUE(GateConfig::tables() == expected.gates);
    EXPECT_TRUE(JailCellConfig::tables() == expected.cells);
    EXPECT_TRUE(JailConfig::tables() == expected.jail);
}

// The value every generated cell holds: distinct per position, exact in every target type.
int code(int r, int c) { return r * 100 + c; }

// A table text of rows 0..rows and columns 0..cols, CR-LF line ends and blank lines that must
// not count; `cell` may change a cell's text.
std::string grid(int rows, int cols, std::string (*cell)(int r, int c) = nullptr) {
    // The header line is row 0 and the label column is column 0, so r and c here are the same
    // numbers the loader uses in its messages.
    std::string text = "label";
    for (int c = 1; c <= cols; ++c) text += ",h" + std::to_string(c);
    text += "\r\n\r\n";
    for (int r = 1; r <= rows; ++r) {
        text += "row" + std::to_string(r);
        for (int c = 1; c <= cols; ++c) {
            text += ',';
            text += cell ? cell(r, c) : std::to_string(code(r, c));
        }
        // Row 3 is followed by a bare line feed and an empty CR-LF line. If either were counted,
        // every row from 4 on would shift.
        text += r == 3 ? "\r\n\n\r\n" : "\r\n";
    }
    return text;
}

// Every test starts from the built-in tables and the shipped resources (the fresh world).
class CSVHelperTest : public testing::GameTest {
protected:
    // An empty resource root of this test's own.
    void useTempRoot() {
        dir_ = dataDir() / "res";
        // The loader looks for its files under Data in the resource root. Nothing is in it yet, so
        // a test starts with all resources missing.
        fs::create_directories(dir_ / "Data");
        engine::Resources::SetRoot(dir_.string());
    }
    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the CR-LF ends as written. The temporary stream closes at the end of
        // the statement, so the file is complete before a loader opens it.
        std::ofstream(dir_ / "Data" / (name + ".csv"), std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(CSVHelperTest, ShippedResourcesChangeNothing) {
    const Snapshot builtIn = Snapshot::take();
    CSVHelper loader;
    expectTablesEqual(builtIn);
    EXPECT_EQ(engine::Debug::CountContaining("CSV"), 0) << "every shipped resource is complete";
    // 2000 level rows plus the header.
    EXPECT_EQ(CSVHelper::readCSV("LineOutPutTime").size(), 2001u);
}

TEST_F(CSVHelperTest, OverwritesExactlyTheNamedRanges) {
    useTempRoot();
    // Every resource holds two rows and two columns more than are read.
    write("RemovalNumerical", grid(7, 4));
    // Starts with a UTF-8 byte order mark, which must not become part of the first cell.
    write("EntranceUPCost", "\xEF\xBB\xBF" + grid(51, 8));
    write("EntranceSpeed", grid(52, 8));
    write("EntranceBuildCost", grid(8, 3));
    write("CellNumerical", grid(34, 4));
    write("CapitalConstructionNumerical", grid(13, 4));
    write("LineUnlockCost", grid(13, 3));
    write("PermanentOneNumerical", grid(12, 13));
    write("PermanentTwoNumerical", grid(13, 3));
    write("LineTimes", grid(102, 6));
    // Blanks and tabs around a number have to be trimmed before it is parsed.
    write("LineProcess", grid(102, 13, [](int r, int c) { return " \t" + std::to_string(code(r, c)) + " "; }));
    write("LineTimeUpCost", grid(102, 13));
    write("LineAddCost", grid(11, 13));
    write("LineLevelEarnings", grid(19, 13, [](int r, int c) {
              const std::string s = std::to_string(code(r, c));
              return s.substr(0, 1) + '\r' + s.substr(1); // a carriage return inside a cell is removed too
          }));
    write("LineOutPutTime", grid(2002, 13));
    write("LineLevelCost", grid(2002, 13));

    // Starting from the built-in values makes the check two-sided: cells in the ranges below must
    // change, and all others must stay as they were.
    Snapshot expected = Snapshot::take();
    auto& jail = expected.jail;
    auto& gates = expected.gates.gates;
    auto& cells = expected.cells;
    auto& lines = expected.lines->lines;
    // This array is indexed by the row itself, so entry 0 has no row and keeps its built-in value.
    // Most other arrays here use row - 1.
    for (int r = 1; r <= 5; ++r) {
        jail.reConstructConfig[r].reConstructCost = code(r, 1);
        jail.reConstructConfig[r].rewardAdditionRatio = code(r, 2);
    }
    // Columns are gates and rows are levels. 50 levels have only 49 upgrades between them, so the
    // cost range ends one row earlier than the rate range.
    for (int c = 1; c <= 6; ++c) {
        for (int r = 1; r <= 49; ++r) gates[c - 1].upgradeGateCost[r - 1] = code(r, c);
        for (int r = 1; r <= 50; ++r) gates[c - 1].prisonerRate[r - 1] = static_cast<float>(code(r, c));
    }
    for (int r = 1; r <= 6; ++r) gates[r - 1].buildCost = code(r, 1);
    // The same pattern: 32 capacities with 31 upgrade costs, and 11 jail levels with 10 costs.
    for (int r = 1; r <= 32; ++r) cells.maxPrisonerNum[r - 1] = code(r, 1);
    for (int r = 1; r <= 31; ++r) cells.upgradeCost[r - 1] = code(r, 2);
    for (int r = 1; r <= 11; ++r) jail.lvConfig[r - 1].prisonerRate = code(r, 1);
    for (int r = 1; r <= 10; ++r) jail.lvConfig[r - 1].upgradeLvCost = code(r, 2);
    for (int r = 1; r <= 11; ++r) {
        lines[r - 1].unlockCoin = code(r, 1);
        lines[r - 1].diamondForCutTime = code(r, 1);
    }
    const int special[4] = {2, 5, 8, 10};
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 100; ++r) lines[special[c - 1]].restTime[r - 1] = static_cast<float>(code(r, c));
    for (int c = 1; c <= 11; ++c) {
        for (int r = 1; r <= 10; ++r) lines[c - 1].diamondForRewardAddtion[r - 1] = code(r, c);
        for (int r = 1; r <= 100; ++r) {
            lines[c - 1].baseTime[r - 1] = static_cast<float>(code(r, c));
            lines[c - 1].timeUpgradeCost[r - 1] = code(r, c);
        }
        // Row 1 of this resource is not read, so row 2 fills index 0.
        for (int r = 2; r <= 6; ++r) lines[c - 1].lineAddCost[r - 2] = code(r, c);
        for (int r = 1; r <= 17; ++r) expected.lines->targetLvReward[c - 1].rewardAdditionTimes[r - 1] = code(r, c);
        for (int r = 1; r <= 2000; ++r) {
            expected.lines->productLineBaseCoinArr[c - 1][r - 1] = code(r, c);
            expected.lines->productLineLevelUpCoinArr[c - 1][r - 1] = code(r, c);
        }
    }
    for (int c : {1, 2, 4, 5, 7, 8, 10})
        for (int r = 7; r <= 9; ++r) lines[c - 1].lineAddCost[r - 2] = code(r, c);

    CSVHelper loader;
    expectTablesEqual(expected);
    EXPECT_EQ(engine::Debug::CountContaining("CSV"), 0);
}

// In a fresh process the level grids are not generated before the loader runs: it writes the
// cells its resources give and the built-in rules fill the rest, exactly as when generated first.
TEST_F(CSVHelperTest, LevelGridsAreGeneratedOnlyWhereNoResourceGivesThem) {
    // Taken first because it needs the fully generated grids; they are forgotten again further
    // down.
    const Snapshot builtIn = Snapshot::take();
    useTempRoot();
    // Rows 1-1500 only, and a cell that is not a number.
    write("LineOutPutTime", grid(1500, 11, [](int r, int c) {
              return r == 7 && c == 3 ? std::string("x") : std::to_string(code(r, c));
          }));
    // Puts the grids back to the state before their first use. Without it the loader would only
    // overwrite finished grids, and the filling of gaps would go untested.
    ProductLineConfig::ForgetLevelGrids();
    { CSVHelper loader; } // LineLevelCost is missing here: all of it is generated
    const auto& base = ProductLineConfig::productLineBaseCoinArr();
    for (int line = 0; line < ProductLineConfig::kLineCount; ++line)
        for (int j = 0; j < ProductLineConfig::kLineLevelCount; ++j) {
            // Row 7, column 3 holds the x, which is level index 6 of line index 2. That cell and
            // the levels from index 1500 on must come from the built-in rules.
            const bool given = j < 1500 && !(j == 6 && line == 2);
            ASSERT_EQ(base[line][j], given ? code(j + 1, line + 1) : builtIn.lines->productLineBaseCoinArr[line][j])
                << line << ", " << j;
        }
    EXPECT_TRUE(ProductLineConfig::productLineLevelUpCoinArr() == builtIn.lines->productLineLevelUpCoinArr);

    // Without any loader, the first read generates them whole.
    ProductLineConfig::ForgetLevelGrids();
    expectTablesEqual(builtIn);
}

TEST_F(CSVHelperTest, FaultyResourcesKeepBuiltInValuesAndLoadingGoesOn) {
    useTempRoot();
    // Short: rows 11-50 absent, row 5 lacks column 6; two cells are not numbers.
    std::string shortTable = grid(10, 6, [](int r, int c) {
        if (r == 3 && c == 2) return std::string("abc");
        if (r == 4 && c == 3) return std::string();
        // Only a marker: it is cut out below together with its comma, so that row 5 really ends at
        // column 5 instead of having an empty sixth cell.
        if (r == 5 && c == 6) return std::string("DROP");
        return std::to_string(code(r, c));
    });
    // erase runs before the file is written, and its 5 characters are the comma and the marker.
    write("EntranceSpeed", shortTable.erase(shortTable.find(",DROP"), 5));
    // Read last of all, after fourteen missing resources: one cell out of range.
    write("LineLevelCost", grid(2000, 11, [](int r, int c) {
              // Well formed as a number, but above the largest double, about 1.8e308, so it is
              // treated like a cell that is not a number.
              return r == 7 && c == 3 ? std::string("1.5e400") : std::to_string(code(r, c));
          }));
    // Nothing usable at all.
    write("LineOutPutTime", grid(2000, 11, [](int, int) { return std::string("x"); }));
    const Snapshot builtIn = Snapshot::take();

    CSVHelper loader;

    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 6; ++c) {
            // One kept cell per kind of fault, plus the absent rows. Their neighbours must still
            // take the file's values, since a fault costs only its own cell.
            const bool kept = r > 10 || (r == 5 && c == 6) || (r == 3 && c == 2) || (r == 4 && c == 3);
            EXPECT_EQ(GateConfig::gates()[c - 1].prisonerRate[r - 1],
                      kept ? builtIn.gates.gates[c - 1].prisonerRate[r - 1] : static_cast<float>(code(r, c)))
                << r << "/" << c;
        }
    // The out-of-range cell keeps its built-in value, while the next level and the very last cell
    // show that reading went on to the end.
    EXPECT_EQ(ProductLineConfig::productLineLevelUpCoinArr()[2][6], builtIn.lines->productLineLevelUpCoinArr[2][6]);
    EXPECT_EQ(ProductLineConfig::productLineLevelUpCoinArr()[2][7], code(8, 3));
    EXPECT_EQ(ProductLineConfig::productLineLevelUpCoinArr()[10][1999], code(2000, 11));
    EXPECT_TRUE(ProductLineConfig::productLineBaseCoinArr() == builtIn.lines->productLineBaseCoinArr);
    EXPECT_TRUE(JailConfig::tables() == builtIn.jail);
    EXPECT_TRUE(JailCellConfig::tables() == builtIn.cells);

    using engine::Debug;
    // Sixteen resources are read and three were written, which leaves 13 missing; the absent rows
    // of EntranceSpeed add one more message with the same ending.
    EXPECT_EQ(Debug::CountContaining("missing, built-in values kept"), 13 + 1); // resources + rows
    EXPECT_EQ(Debug::CountContaining("CSV Data/LineTimes missing"), 1);
    EXPECT_EQ(Debug::CountContaining("CSV Data/EntranceSpeed: rows 11-50 missing"), 1);
    EXPECT_EQ(Debug::CountContaining("CSV Data/EntranceSpeed: row 5, column 6 missing"), 1);
    EXPECT_EQ(Debug::CountContaining("CSV Data/EntranceSpeed: row 3, column 2 is not a number (\"abc\")"), 1);
    EXPECT_EQ(Debug::CountContaining("CSV Data/EntranceSpeed: row 4, column 3 is not a number"), 1);
    // The total matches the four messages above, so no fault is reported twice.
    EXPECT_EQ(Debug::CountContaining("CSV Data/EntranceSpeed"), 4);
    EXPECT_EQ(Debug::CountContaining("CSV Data/LineLevelCost: row 7, column 3 is not a number"), 1);
    EXPECT_EQ(Debug::CountContaining("CSV Data/LineLevelCost"), 1);
    // A wholly wrong file is reported in a few lines, not one per cell.
    EXPECT_EQ(Debug::CountContaining("CSV Data/LineOutPutTime"), 11);
    EXPECT_EQ(Debug::CountContaining("CSV Data/LineOutPutTime: 21990 further cells"), 1);
}

// Switches the C library to a locale whose decimal point is a comma; builds one when the machine
// has none installed. Returns false when that cannot be done here.
bool useCommaLocale(const fs::path& scratch) {
    // setlocale returns null for a locale that is not installed and then changes nothing, so the
    // names can be tried in turn.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) return true;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef can return an error status and still leave a usable locale, so the attempt fails
    // only if the output is absent as well.
    if (std::system(command.c_str()) != 0 && !fs::exists(scratch / "de_DE.UTF-8")) return false;
    ::setenv("LOCPATH", scratch.c_str(), 1);
    // Works only after LOCPATH is set, since the new locale lies in the scratch folder and not in
    // the system's own.
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST_F(CSVHelperTest, NumbersIgnoreTheMachineLocale) {
    useTempRoot();
    write("EntranceSpeed", grid(50, 6, [](int r, int c) { return std::to_string(code(r, c)) + ".25"; }));
    write("LineLevelCost", grid(2000, 11, [](int r, int c) { return std::to_string(code(r, c)) + ".5E+3"; }));

    // The point becomes the thousands separator, so a stream using the global locale would misread
    // 101.25 instead of just stopping at the point.
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
    };
    // A locale with a custom facet has no name, so making it global leaves the C library's locale
    // alone; that one is switched separately. The locale object owns the facet and deletes it.
    const std::locale savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    const bool commaC = useCommaLocale(dir_);
    // strtod stops at the point it no longer knows and returns 12, which proves the switch took
    // effect.
    if (commaC) { EXPECT_EQ(std::strtod("12.5", nullptr), 12.0) << "the C library now reads a comma"; }

    CSVHelper loader;
    double d = 0;
    const bool parsed = CSVSheet::ParseCell("12.5", d);

    // Both locales are restored before the results are checked, so the other tests in this process
    // do not inherit them.
    std::setlocale(LC_ALL, savedC.c_str());
    ::unsetenv("LOCPATH");
    std::locale::global(savedCpp);

    EXPECT_TRUE(parsed);
    EXPECT_EQ(d, 12.5);
    // Row 1, column 1 gives 101 and the added .25; quarters are exact in a float, so plain
    // equality holds.
    EXPECT_EQ(GateConfig::gates()[0].prisonerRate[0], 101.25f);
    EXPECT_EQ(GateConfig::gates()[5].prisonerRate[49], 5006.25f);
    // Row 42 of column 4 reads 4204.5E+3, which also covers a capital E and a signed exponent.
    EXPECT_EQ(ProductLineConfig::productLineLevelUpCoinArr()[3][41], 4204.5e3);
    // The skip comes last, so the checks under the changed C++ locale have run even where no C
    // locale was available.
    if (!commaC) GTEST_SKIP() << "no comma-decimal C locale could be set up; only the C++ locale was changed";
}

TEST_F(CSVHelperTest, TheInstanceLoadsOnlyOnce) {
    CSVHelper* first = CSVHelper::getInstance(); // shipped resources: no change
    const Snapshot before = Snapshot::take();
    useTempRoot();
    // A second load would put 101, 201 and so on into the unlock prices, and the comparison below
    // would fail.
    write("LineUnlockCost", grid(11, 1));
    EXPECT_EQ(CSVHelper::getInstance(), first);
    expectTablesEqual(before);
}

} // namespace
} // namespace prison
