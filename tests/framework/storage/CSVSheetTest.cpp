// Positional CSV text: rows and cells over views, and locale-free cell numbers.
#include "framework/storage/CSVSheet.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace prison {
namespace {

using Strings = std::vector<std::vector<std::string>>;

// Pins how CSV text becomes rows of cells and how a cell becomes a number. Splitting is done by
// position: empty cells keep their place, while lines with no characters vanish. Cells are views
// into text that the sheet owns, so they must survive the loss of the source and a move of the
// sheet. Number parsing is separate and takes a cell only as a whole.
TEST(CSVSheetTest, SplitKeepsPositionsAndDropsOnlyEmptyLines) {
    // The leading byte-order mark goes, "1,2,," keeps its two empty cells, and a line of two
    // spaces counts as a row. A carriage return is dropped even inside a cell, so "4\r5" reads as
    // "45".
    CSVSheet sheet("\xEF\xBB\xBFh0,h1\r\n\r\n\n1,2,,\r\n  \n3,4\r5\n\n");
    const Strings expected = {{"h0", "h1"}, {"1", "2", "", ""}, {"  "}, {"3", "45"}};
    EXPECT_EQ(sheet.ToStrings(), expected);
    EXPECT_EQ(sheet.row(3).size(), 2u);
    EXPECT_TRUE(CSVSheet("").empty());
    EXPECT_TRUE(CSVSheet("\r\n\n").empty());
    EXPECT_EQ(CSVSheet("a,b").ToStrings(), (Strings{{"a", "b"}})) << "a last line without its line feed";
}

// The cells are views into the sheet's own text: moving the sheet keeps them valid, also for a
// text short enough to live inside a string object.
TEST(CSVSheetTest, CellsOutliveTheSourceTextAndAMove) {
    std::string text = "h,x\nr1,7";
    CSVSheet sheet(text);
    // Overwrites the source; cells that pointed into it would now read '#'.
    text.assign(text.size(), '#');
    CSVSheet moved = std::move(sheet);
    ASSERT_EQ(moved.rowCount(), 2u);
    EXPECT_EQ(moved.row(1)[1], "7");
    std::vector<CSVSheet> many;
    for (int i = 0; i < 20; ++i) many.emplace_back("a," + std::to_string(i));
    EXPECT_EQ(many[3].row(0)[1], "3") << "views survive the vector's growth";
}

TEST(CSVSheetTest, CellsConvertOnlyWhenWhollyANumber) {
    const struct {
        const char* text;
        bool isInt;
        int i;
        bool isDouble;
        double d;
    } cases[] = {
        {"12", true, 12, true, 12},
        {" 7 ", true, 7, true, 7},
        {"\t-3\t", true, -3, true, -3},
        {"+4", true, 4, true, 4},
        {"\xEF\xBB\xBF"
         "5",
         true, 5, true, 5},
        {"5\xEF\xBB\xBF ", true, 5, true, 5},
        {"2E+12", false, 0, true, 2e12},
        {"8.57143E+15", false, 0, true, 8.57143e15},
        {"1.5", false, 0, true, 1.5},
        {"-0.25", false, 0, true, -0.25},
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {"12abc", false, 0, false, 0},
        {"1.5.2", false, 0, false, 0},
        {"+-3", false, 0, false, 0},
        {"- 3", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"1e400", false, 0, false, 0},
        {"99999999999", false, 0, true, 99999999999.0},
    };
    for (const auto& c : cases) {
        // A value no row expects, so a failed parse that still wrote to its output is noticed.
        int i = -77;
        double d = -77;
        EXPECT_EQ(CSVSheet::ParseCell(c.text, i), c.isInt) << '"' << c.text << '"';
        EXPECT_EQ(i, c.isInt ? c.i : -77) << '"' << c.text << '"';
        EXPECT_EQ(CSVSheet::ParseCell(c.text, d), c.isDouble) << '"' << c.text << '"';
        EXPECT_EQ(d, c.isDouble ? c.d : -77) << '"' << c.text << '"';
    }
    float f = 0;
    EXPECT_TRUE(CSVSheet::ParseCell("11.4", f));
    EXPECT_EQ(f, 11.4f);
    // Fits a double but exceeds the largest float, about 3.4e38. The earlier 11.4 must remain.
    EXPECT_FALSE(CSVSheet::ParseCell("1e39", f)); // beyond float
    EXPECT_EQ(f, 11.4f);
}

} // namespace
} // namespace prison
