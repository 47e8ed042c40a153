// The named-column table reader: layout, bad rows, repeated keys, numbers and lazy loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/tables/BuildProlineCostConfig.h"
#include "data/state/LevelUP.h"
#include "data/tables/SpecialPolice.h"
#include "data/tables/StrobeLevelupCostConfig.h"
#include "data/tables/StrobeTimeConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/GameTest.h"

namespace prison {
namespace {

using engine::Debug;

// Feeds short literal CSV texts to table controllers and checks which rows come out, what their
// fields hold and what gets logged. A text is two free lines, a header line and then data rows,
// which DataDic exposes by key. The tests share the captured log, so a check on it covers whatever
// was logged since it was last cleared. The later fixture adds a resource folder and goes through
// Instance() instead of LoadText, so there the file must be written before the first use.
class DataTableTest : public testing::GameTest {
protected:
    // Each comparison adds 0 or 1, so the result is the number of captured lines at any level but
    // Info. Zero therefore means the parsing raised no complaint, even if it logged information.
    static int Problems() {
        int n = 0;
        for (const auto& line : Debug::Captured()) n += line.level != engine::LogLevel::Info;
        return n;
    }
    // Keeps the iteration order of DataDic, so comparing with a literal list checks the ascending
    // order of the ids as well as which ids exist.
    static std::vector<int> Ids(const BuildProlineCostConfigController& c) {
        std::vector<int> ids;
        for (const auto& [id, row] : c.DataDic()) ids.push_back(id);
        return ids;
    }
};

TEST_F(DataTableTest, ColumnsAreFoundByHeaderNameInAnyOrder) {
    BuildProlineCostConfigController a, b;
    a.LoadText("title\nnotes\nid,prolineNumber,cost\n1,4,2.5e12\n2,5,10\n");
    // Holds the same two rows as the first table with the columns permuted. Binding cells by
    // position would put 2.5e12 into the id here, so equal results prove the match by header name.
    b.LoadText("title\nnotes\ncost,id,prolineNumber\n2.5e12,1,4\n10,2,5\n");
    ASSERT_EQ(Ids(a), (std::vector<int>{1, 2}));
    ASSERT_EQ(Ids(b), Ids(a));
    for (int id : {1, 2}) {
        EXPECT_EQ(a[id]->ProlineNumber(), b[id]->ProlineNumber());
        EXPECT_EQ(a[id]->Cost(), b[id]->Cost());
    }
    EXPECT_EQ(a[1]->Cost(), 2.5e12);
    // An id that was never loaded gives a null pointer, not a default row, so callers must check
    // before dereferencing.
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(DataTableTest, UnknownColumnsAreIgnoredAndMissingOnesKeepDefaults) {
    BuildProlineCostConfigController numbers;
    // The header has both Cost with 1 and cost with 3, and the field takes 3. The x under extra is
    // never parsed as a number, which is why the log stays empty. There is no prolineNumber
    // column, so that field keeps 0.
    numbers.LoadText("t\nn\nid,Cost,extra,cost\n7,1,x,3\n"); // names match case-sensitively
    ASSERT_NE(numbers[7], nullptr);
    EXPECT_EQ(numbers[7]->ProlineNumber(), 0);
    EXPECT_EQ(numbers[7]->Cost(), 3);

    SpecialPoliceController texts;
    texts.LoadText("t\nn\nid,height,weight\n1,180, 70kg \n");
    ASSERT_NE(texts[1], nullptr);
    EXPECT_EQ(texts[1]->Name(), "");
    EXPECT_EQ(texts[1]->Weight(), " 70kg "); // strings stay untrimmed
    EXPECT_EQ(texts[1]->Height(), 180);
    EXPECT_EQ(Problems(), 0);
}

TEST_F(DataTableTest, HeaderIsLineTwoCountingEmptyLinesAndDataBlankLinesAreSkipped) {
    // A blank line counts while the header is being located but not afterwards. In the second case
    // the empty third line is taken as the header, so the table stays empty and a problem is
    // logged. A header without rows is valid and silent, whereas a text that ends before its
    // header is logged.
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> ids;
        bool logged;
    } cases[] = {
        {"two empty free lines", "\n\nid,cost\n1,5\n", {1}, false},
        {"blank line shifts the header", "t\nn\n\nid,cost\n1,5\n", {}, true},
        {"blank data lines", "t\nn\nid,cost\n\n1,5\n\n\n2,6\n\n", {1, 2}, false},
        {"carriage returns", "t\r\nn\r\nid,cost\r\n1,5\r\n2,6\r\n", {1, 2}, false},
        {"header only", "t\nn\nid,cost", {}, false},
        {"empty text", "", {}, true},
        {"one line", "t", {}, true},
        {"two lines", "t\nn\n", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The captured log outlives each case. Without clearing it, a case that logs would make
        // the next silent case fail.
        Debug::ClearCaptured();
        BuildProlineCostConfigController table;
        table.LoadText(c.text);
        EXPECT_EQ(Ids(table), c.ids);
        EXPECT_EQ(Problems() > 0, c.logged);
    }
    BuildProlineCostConfigController crlf;
    // The cell "5\r0" loses its carriage return and its two halves join, giving 50 and not 5.
    crlf.LoadText("t\r\nn\r\nid,cost\r\n1,5\r0\r\n"); // a carriage return inside a cell goes too
    EXPECT_EQ(crlf[1]->Cost(), 50);
}

TEST_F(DataTableTest, RepeatedIdEndsTheReading) {
    BuildProlineCostConfigController table;
    // The first row with id 2 keeps its cost of 20, the 99 is dropped, and row 3 is lost because
    // nothing after the repeat is read.
    table.LoadText("t\nn\nid,cost\n1,10\n2,20\n2,99\n3,30\n");
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2}));
    EXPECT_EQ(table[2]->Cost(), 20);
    EXPECT_TRUE(Debug::Contains("id 2 重复"));
}

TEST_F(DataTableTest, RowWithWrongCellCountIsStoredWithDefaultsUnderIdZero) {
    BuildProlineCostConfigController table;
    // The row of four 4s does not fit three headers, so none of its cells are used: an all-default
    // row goes in under id 0. Reading continues, and row 2 still arrives.
    table.LoadText("t\nn\nid,prolineNumber,cost\n1,1,5\n4,4,4,4\n2,2,6\n");
    EXPECT_EQ(Ids(table), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table[0]->ProlineNumber(), 0);
    EXPECT_EQ(table[0]->Cost(), 0);
    EXPECT_EQ(Debug::CountContaining("数据格式不对！"), 1);
    EXPECT_TRUE(Debug::Contains("第5行"));

    // A second short row lands on id 0 again, which ends the reading.
    BuildProlineCostConfigController twice;
    // The row "1,1" takes id 0, row 2 is stored, then "3" claims id 0 again and counts as a
    // repeat, so row 4 is never reached.
    twice.LoadText("t\nn\nid,prolineNumber,cost\n1,1\n2,2,2\n3\n4,4,4\n");
    EXPECT_EQ(Ids(twice), (std::vector<int>{0, 2}));
}

TEST_F(DataTableTest, CellThatIsNotANumberKeepsTheDefaultAndIsLogged) {
    BuildProlineCostConfigController table;
    // Each row has one bad cell: text in an integer column, a value too large for a double, and
    // nan. The ids still parse, so all three rows are stored and only the bad fields stay at 0.
    table.LoadText("t\nn\nid,prolineNumber,cost\n1,abc,2E+12\n2,3,1e400\n3,4,nan\n");
    ASSERT_EQ(Ids(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table[1]->ProlineNumber(), 0);
    EXPECT_EQ(table[1]->Cost(), 2e12);
    EXPECT_EQ(table[2]->Cost(), 0);
    EXPECT_EQ(table[3]->Cost(), 0);
    EXPECT_EQ(Debug::CountContaining("不是数字"), 3);
    EXPECT_TRUE(Debug::Contains("列 prolineNumber 的值 \"abc\""));
}

TEST_F(DataTableTest, NumbersParseWholeCellsWithAPoint) {
    // Blanks around the number and a single sign are accepted, but the whole cell has to be an
    // integer. 2147483648 is one above the largest 32-bit int and is refused rather than wrapped.
    struct IntCase {
        const char* cell;
        std::optional<int> value;
    } ints[] = {{"12", 12},
                {" 7\t", 7},
                {"+3", 3},
                {"-40", -40},
                {"", std::nullopt},
                {"2.5", std::nullopt},
                {"1e3", std::nullopt},
                {"3x", std::nullopt},
                {"2147483648", std::nullopt},
                {"+-1", std::nullopt}};
    for (const IntCase& c : ints) EXPECT_EQ(DataBase::ParseInt(c.cell), c.value) << c.cell;

    // Exponents and a bare leading point are accepted. A decimal comma, infinity, nan and
    // hexadecimal are refused, and so is 1e400, since a double ends near 1.8e308.
    struct DoubleCase {
        const char* cell;
        std::optional<double> value;
    } doubles[] = {{"2.5", 2.5},          {"8.57143e15", 8.57143e15}, {"2E+12", 2e12},         {".5", 0.5},
                   {"+1e3", 1000.0},      {"2,5", std::nullopt},      {"1e400", std::nullopt}, {"inf", std::nullopt},
                   {"nan", std::nullopt}, {"0x10", std::nullopt},     {"", std::nullopt}};
    for (const DoubleCase& c : doubles) EXPECT_EQ(DataBase::ParseDouble(c.cell), c.value) << c.cell;

    EXPECT_EQ(DataBase::ParseFloat("11.4"), 11.4f);
    EXPECT_EQ(DataBase::ParseFloat("1e39"), std::nullopt); // beyond a float
}

TEST_F(DataTableTest, LevelUpRowsAreKeyedByTypeTextFollowedByLevelText) {
    LevelUPController table;
    // The key joins the two cells as text: type 1 with level 10 gives "110", and so does type 11
    // with level 0. The third row gives "21", which leaves two entries from three rows.
    table.LoadText("t\nn\nid,type,level,endurance,pursuit,fight,price\n"
                   "1,1,10,1,2,3,40\n"
                   "2,11,0,9,9,9,99\n"
                   "3,2,1,4,5,6,7\n");
    ASSERT_EQ(table.DataDic().size(), 2u);
    const LevelUP* a = table.GetDataByTypeAndLevel(1, 10);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(table(11, 0), a); // same key "110": the first row keeps it
    EXPECT_TRUE(Debug::Contains("键 110 重复"));
    // Unlike the id-keyed tables above, this one drops just the repeated row and carries on.
    ASSERT_NE(table(2, 1), nullptr); // the reading went on after the repeat
    EXPECT_EQ(table(2, 1)->Price(), 7);
    EXPECT_EQ(table(2, 2), nullptr);
}

TEST_F(DataTableTest, GateLookupsByIndexGiveZeroOutsideOneToSix) {
    StrobeLevelupCostConfigController costs;
    costs.LoadText("t\nn\nid,level,item_1,item_2,item_3,item_4,item_5,item_6\n1,0,1,2,3,4,5,6\n");
    StrobeTimeConfigController rates;
    rates.LoadText("t\nn\nid,level,item_1,item_2,item_3,item_4,item_5,item_6\n1,0,1.5,2,3,4,5,6.5\n");
    // These are the neighbours of the valid range and a negative index. The index counts from one,
    // so 1 reads item_1 and 6 reads item_6.
    for (int index : {0, 7, -1}) {
        EXPECT_EQ(costs[1]->GetCost(index), 0);
        EXPECT_EQ(rates[1]->GetPrisonerRate(index), 0);
    }
    EXPECT_EQ(costs[1]->GetCost(1), 1);
    EXPECT_EQ(costs[1]->GetCost(6), 6);
    EXPECT_EQ(rates[1]->GetPrisonerRate(1), 1.5f);
    EXPECT_EQ(rates[1]->GetPrisonerRate(6), 6.5f);
}

TEST_F(DataTableTest, ListCellsSplitAtBarsAndDropEmptyPieces) {
    // Dropped pieces leave no gap, so 2 sits at index 1 and an element's position need not match
    // its place between the bars.
    EXPECT_EQ(DataBase::GetArrayInt("1||2|"), (std::vector<int>{1, 2}));
    EXPECT_EQ(DataBase::GetArrayInt(""), (std::vector<int>{}));
    EXPECT_EQ(DataBase::GetArrayString("|a||b c"), (std::vector<std::string>{"a", "b c"}));
    // A piece that is not empty but fails to parse keeps its slot as 0, so the 2 after it stays at
    // index 2.
    EXPECT_EQ(DataBase::GetArrayFloat("1.5|x|2"), (std::vector<float>{1.5f, 0.f, 2.f}));
    // Only the x was logged; the empty pieces dropped above are not treated as errors.
    EXPECT_EQ(Debug::CountContaining("不是数字"), 1);
}

// Controllers read their resource on first use, once, until reset.
class DataControllerResourceTest : public DataTableTest {
protected:
    // The Data folder has to be created here because an output stream does not create missing
    // directories. Pointing the resource root at it makes the controllers read what the test
    // writes.
    void SetUp() override {
        DataTableTest::SetUp();
        root = dataDir() / "res";
        std::filesystem::create_directories(root / "Data");
        engine::Resources::SetRoot(root.string());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs. Opening truncates, so a second call replaces the table. Binary mode keeps
    // the line ends as given on every platform.
    void Write(const std::string& text) {
        std::ofstream(root / "Data" / "BuildProlineCostConfig.csv", std::ios::binary) << text;
    }
    std::filesystem::path root;
};

TEST_F(DataControllerResourceTest, FirstUseReadsTheTableOnceAndResetReadsItAgain) {
    Write("t\nn\nid,cost\n1,5\n");
    // Nothing may have created the instance yet, because the first Instance() call is what loads
    // the file.
    EXPECT_FALSE(BuildProlineCostConfigController::HasInstance());
    EXPECT_EQ(BuildProlineCostConfigController::Instance()[1]->Cost(), 5);

    Write("t\nn\nid,cost\n1,6\n2,7\n");
    EXPECT_EQ(BuildProlineCostConfigController::Instance()[1]->Cost(), 5); // read once
    // Dropping the instance is what makes the next Instance() call read the file again and see
    // both the new cost and the new row.
    BuildProlineCostConfigController::ResetInstance();
    EXPECT_EQ(BuildProlineCostConfigController::Instance()[1]->Cost(), 6);
    EXPECT_EQ(Ids(BuildProlineCostConfigController::Instance()), (std::vector<int>{1, 2}));
}

TEST_F(DataControllerResourceTest, MissingResourceGivesAnEmptyTableAndALogLine) {
    // This test writes no file, yet the instance is still created and usable: lookups give null
    // and the log names the resource path.
    EXPECT_TRUE(BuildProlineCostConfigController::Instance().DataDic().empty());
    EXPECT_EQ(BuildProlineCostConfigController::Instance()[1], nullptr);
    EXPECT_TRUE(Debug::Contains("Data/BuildProlineCostConfig"));
}

} // namespace
} // namespace prison
