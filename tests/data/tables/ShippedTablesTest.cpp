// The shipped named-column tables and language rows: they load cleanly and agree with the
// built-in balance, the task list and each other.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

#include "data/tables/ActivityCongif.h"
#include "data/tables/BuildProlineCostConfig.h"
#include "data/tables/BuildStrobeCostConfig.h"
#include "data/state/LevelUP.h"
#include "data/tables/PrisonroomConfig.h"
#include "data/tables/ProlineLevelMultipleConfig.h"
#include "data/tables/ProlineLevelTimeConfig.h"
#include "data/tables/ProlineLevelTimeCostConfig.h"
#include "data/tables/ProlineLevelupCostConfig.h"
#include "data/tables/ProlineOutputConfig.h"
#include "data/tables/ProlinePerpetualIncomeCostConfig.h"
#include "data/tables/ProlinePerpetualTimeCostConfig.h"
#include "data/tables/ProlineWorkbenchCostConfig.h"
#include "data/tables/RemouldConfig.h"
#include "data/tables/SafetyLevelConfig.h"
#include "data/tables/SpecialPolice.h"
#include "data/tables/SpecialPrisoner.h"
#include "data/tables/SpecialProlineCooldownConfig.h"
#include "data/tables/StrobeLevelupCostConfig.h"
#include "data/tables/StrobeTimeConfig.h"
#include "data/tasks/TaskConfig.h"
#include "data/tasks/TaskTableConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace prison {
namespace {

using engine::Debug;

// Resetting first makes Instance() build the controller anew, so its load happens during the call.
// The load test needs this: a table already built by an earlier test would have reported its
// problems before the capture began.
template <class Controller>
const Controller& Fresh() {
    Controller::ResetInstance();
    return Controller::Instance();
}

// The row whose level column holds the level (the tables are keyed by id = level + 1 or so,
// which the lookups must not rely on).
template <class Controller>
const auto& ByLevel(int level) {
    // A linear scan that ignores the id and returns the first row whose Level() matches, as a
    // reference into the controller's own table.
    for (const auto& [id, row] : Controller::Instance().DataDic()) {
        if (row.Level() == level) return row;
    }
    // ADD_FAILURE is used because the ASSERT macros need a function returning void. It records the
    // failure and carries on, so something still has to be returned.
    ADD_FAILURE() << "no row of level " << level;
    // Static, so the returned reference outlives the call. decay_t strips const and reference from
    // the mapped type, which leaves the plain row type of whichever controller was passed.
    static const std::decay_t<decltype(Controller::Instance().DataDic().begin()->second)> none;
    return none;
}

TEST(ShippedTables, EveryTableLoadsWithoutAProblem) {
    // Capture has to be on, and emptied of earlier messages, before the first Fresh call below,
    // because the loads happen while the map is being filled.
    Debug::StartCapture();
    Debug::ClearCaptured();
    const std::map<std::string, std::size_t> sizes = {
        {"LevelUP", Fresh<LevelUPController>().DataDic().size()},
        {"SpecialPolice", Fresh<SpecialPoliceController>().DataDic().size()},
        {"SpecialPrisoner", Fresh<SpecialPrisonerController>().DataDic().size()},
        {"ActivityCongif", Fresh<ActivityCongifController>().DataDic().size()},
        {"BuildProlineCostConfig", Fresh<BuildProlineCostConfigController>().DataDic().size()},
        {"BuildStrobeCostConfig", Fresh<BuildStrobeCostConfigController>().DataDic().size()},
        {"PrisonroomConfig", Fresh<PrisonroomConfigController>().DataDic().size()},
        {"ProlineLevelMultipleConfig", Fresh<ProlineLevelMultipleConfigController>().DataDic().size()},
        {"ProlineLevelTimeConfig", Fresh<ProlineLevelTimeConfigController>().DataDic().size()},
        {"ProlineLevelTimeCostConfig", Fresh<ProlineLevelTimeCostConfigController>().DataDic().size()},
        {"ProlineLevelupCostConfig", Fresh<ProlineLevelupCostConfigController>().DataDic().size()},
        {"ProlineOutputConfig", Fresh<ProlineOutputConfigController>().DataDic().size()},
        {"ProlinePerpetualIncomeCostConfig", Fresh<ProlinePerpetualIncomeCostConfigController>().DataDic().size()},
        {"ProlinePerpetualTimeCostConfig", Fresh<ProlinePerpetualTimeCostConfigController>().DataDic().size()},
        {"ProlineWorkbenchCostConfig", Fresh<ProlineWorkbenchCostConfigController>().DataDic().size()},
        {"RemouldConfig", Fresh<RemouldConfigController>().DataDic().size()},
        {"SafetyLevelConfig", Fresh<SafetyLevelConfigController>().DataDic().size()},
        {"SpecialProlineCooldownConfig", Fresh<SpecialProlineCooldownConfigController>().DataDic().size()},
        {"StrobeLevelupCostConfig", Fresh<StrobeLevelupCostConfigController>().DataDic().size()},
        {"StrobeTimeConfig", Fresh<StrobeTimeConfigController>().DataDic().size()},
        {"TaskTableConfig", Fresh<TaskTableConfigController>().DataDic().size()},
    };
    // Each captured line becomes its own failure whatever its severity, so even a harmless message
    // logged during a load fails this test.
    for (const auto& line : Debug::Captured()) ADD_FAILURE() << line.text;
    Debug::StopCapture();
    // Comparing whole maps makes one failure print every table name with its count. The LevelUP
    // sum is 374: one row per level below the maximum for six guards, whose maxima are 40, 40, 60,
    // 60, 80 and 100 in the special guards test.
    const std::map<std::string, std::size_t> expected = {
        {"LevelUP", 39 + 39 + 59 + 59 + 79 + 99},
        {"SpecialPolice", 6},
        {"SpecialPrisoner", 6},
        {"ActivityCongif", 4},
        {"BuildProlineCostConfig", 11},
        {"BuildStrobeCostConfig", 6},
        {"PrisonroomConfig", 32},
        {"ProlineLevelMultipleConfig", 17},
        {"ProlineLevelTimeConfig", 101},
        {"ProlineLevelTimeCostConfig", 100},
        {"ProlineLevelupCostConfig", 2000},
        {"ProlineOutputConfig", 2000},
        {"ProlinePerpetualIncomeCostConfig", 10},
        {"ProlinePerpetualTimeCostConfig", 11},
        {"ProlineWorkbenchCostConfig", 8},
        {"RemouldConfig", 7},
        {"SafetyLevelConfig", 11},
        {"SpecialProlineCooldownConfig", 101},
        {"StrobeLevelupCostConfig", 49},
        {"StrobeTimeConfig", 50},
        {"TaskTableConfig", 288},
    };
    EXPECT_EQ(sizes, expected);
}

TEST(ShippedTables, BalanceTablesCarryTheBuiltInFigures) {
    struct Case {
        const char* what;
        double actual, expected;
    } cases[] = {
        {"level-up line 0 level 9", ByLevel<ProlineLevelupCostConfigController>(9).Item_1(), 3.38},
        {"level-up line 5 level 9", ByLevel<ProlineLevelupCostConfigController>(9).Item_6(), 3480706817},
        {"level-up line 6 level 99", ByLevel<ProlineLevelupCostConfigController>(99).Item_7(), 1e15},
        {"level-up line 10 level 1998", ByLevel<ProlineLevelupCostConfigController>(1998).Item_11(), 9.55128e85},
        {"income line 4 level 1999", ByLevel<ProlineOutputConfigController>(1999).Item_5(), 39270816},
        {"income line 10 level 99", ByLevel<ProlineOutputConfigController>(99).Item_11(), 9.71428e21},
        {"income line 7 level 999", ByLevel<ProlineOutputConfigController>(999).Item_8(), 4e16},
        {"milestone 1000 line 4", double(ByLevel<ProlineLevelMultipleConfigController>(1000).Item_5()), 44444},
        {"milestone 25 line 10", double(ByLevel<ProlineLevelMultipleConfigController>(25).Item_11()), 5},
        {"cycle line 0 time 0", ByLevel<ProlineLevelTimeConfigController>(0).Item_1(), 12},
        {"cycle line 0 time 99", ByLevel<ProlineLevelTimeConfigController>(99).Item_1(), 3},
        {"cycle line 3 time 50", ByLevel<ProlineLevelTimeConfigController>(50).Item_4(), 12.1f},
        {"cycle line 3 time 100", ByLevel<ProlineLevelTimeConfigController>(100).Item_4(), 7.5f},
        {"cool-down line 2 time 0", ByLevel<SpecialProlineCooldownConfigController>(0).Item_3(), 20},
        {"cool-down line 10 time 99", ByLevel<SpecialProlineCooldownConfigController>(99).Item_11(), 5},
        {"time price line 0 level 5", ByLevel<ProlineLevelTimeCostConfigController>(5).Item_1(), 1049.76},
        {"time price line 9 level 99", ByLevel<ProlineLevelTimeCostConfigController>(99).Item_10(), 1e36},
        {"income bonus line 0 level 9", double(ByLevel<ProlinePerpetualIncomeCostConfigController>(9).Item_1()), 140},
        {"cell capacity level 0", double(ByLevel<PrisonroomConfigController>(0).Total()), 2},
        {"cell price level 0", ByLevel<PrisonroomConfigController>(0).Cost(), 50},
        {"cell capacity level 31", double(ByLevel<PrisonroomConfigController>(31).Total()), 192},
        {"security level 10 rate", double(ByLevel<SafetyLevelConfigController>(10).People()), 25},
        {"security level 10 price", ByLevel<SafetyLevelConfigController>(10).Cost(), 0},
        {"renovation 5 price", ByLevel<RemouldConfigController>(5).Cost(), 1e39},
        {"renovation 5 factor", double(ByLevel<RemouldConfigController>(5).Time()), 250},
        {"gate 1 price level 48", ByLevel<StrobeLevelupCostConfigController>(48).GetCost(1), 31385508677},
        {"gate 3 price level 3", ByLevel<StrobeLevelupCostConfigController>(3).GetCost(3), 157.55},
        {"gate 1 rate level 49", ByLevel<StrobeTimeConfigController>(49).GetPrisonerRate(1), 11.4f},
        {"gate 6 rate level 49", ByLevel<StrobeTimeConfigController>(49).GetPrisonerRate(6), 14.9f},
        {"line 11 build price", BuildProlineCostConfigController::Instance()[11]->Cost(), 5e41},
        {"gate 6 build price", BuildStrobeCostConfigController::Instance()[6]->Cost(), 1e13},
        {"line 1 time cut", double(ProlinePerpetualTimeCostConfigController::Instance()[1]->Diamond()), 100},
        {"activity 4 cost", double(ActivityCongifController::Instance()[4]->CostPerSec()), 1000},
    };
    // The tolerance is four units in the last place, so it scales with the figure and works for
    // 3.38 as well as for 9.55128e85.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.what;

    // Workstations: line 1's ninth costs 5e23; a special line has none beyond six.
    for (const auto& [id, row] : ProlineWorkbenchCostConfigController::Instance().DataDic()) {
        // Rows are picked by their ToolTotal column, not by id. The row for nine passes through
        // both checks, since 9 is also above 6.
        if (row.ToolTotal() == 9) { EXPECT_DOUBLE_EQ(row.Item_1(), 5e23); }
        if (row.ToolTotal() > 6) { EXPECT_EQ(row.Item_3(), 0); }
    }
}

// Unlike ByLevel, this test leans on the ids: they must run without gaps from 1 and rise with the
// level, since neighbours by id are taken as neighbours by level.
TEST(ShippedTables, CyclesShortenAndPricesGrowWithTheLevel) {
    const auto& times = ProlineLevelTimeConfigController::Instance().DataDic();
    const auto& costs = ProlineLevelupCostConfigController::Instance().DataDic();
    // Starts at 2 because each row is compared with the one before it; the last pair is 100 and
    // 101.
    for (int id = 2; id <= 101; ++id) {
        const auto& a = times.at(id - 1);
        const auto& b = times.at(id);
        // Equal neighbours pass, so a cycle may stay flat for a while but must not lengthen.
        // Columns 1, 4 and 11 stand as samples for the rest.
        EXPECT_LE(b.Item_1(), a.Item_1());
        EXPECT_LE(b.Item_4(), a.Item_4());
        EXPECT_LE(b.Item_11(), a.Item_11());
    }
    for (int id = 2; id <= 2000; ++id) {
        EXPECT_GE(costs.at(id).Item_1(), costs.at(id - 1).Item_1());
        EXPECT_GE(costs.at(id).Item_11(), costs.at(id - 1).Item_11());
    }
}

TEST(ShippedTables, SpecialGuardsGrowStrongerAndDearerWithIdAndLevel) {
    const auto& guards = SpecialPoliceController::Instance();
    const auto& steps = LevelUPController::Instance();
    // Indexed by id - 1. These maxima must stay in step with the LevelUP row count expected in the
    // load test, which is the sum of each maximum less one.
    const int maxLevel[] = {40, 40, 60, 60, 80, 100};
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        const SpecialPolice* g = guards[id];
        // An assertion, since the pointer is dereferenced next. It leaves the whole test, so the
        // guards after a missing one are not checked.
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->Buy(), 0);
        EXPECT_GT(g->Height(), 0);
        EXPECT_FALSE(g->Weight().empty());
        // Guard 1 has no predecessor. For the others the previous guard needs no null check, as
        // the previous turn of the loop already asserted it.
        if (id > 1) {
            const SpecialPolice* before = guards[id - 1];
            EXPECT_GT(g->Buy(), before->Buy());
            // Only the sum of the three attributes must rise, so a later guard may be weaker in
            // one of them.
            EXPECT_GT(g->Endurance() + g->Pursuit() + g->Fight(),
                      before->Endurance() + before->Pursuit() + before->Fight());
        }
        // Every level from 1 to the maximum less one has its step; the maximum has none.
        for (int level = 1; level < maxLevel[id - 1]; ++level) {
            const LevelUP* step = steps(id, level);
            ASSERT_NE(step, nullptr) << level;
            EXPECT_GT(step->Price(), 0);
            EXPECT_GT(step->Endurance() + step->Pursuit() + step->Fight(), 0);
            // Within one guard, neighbouring steps may cost the same; the check after this loop
            // demands that the last step costs more than the first.
            if (level > 1) { EXPECT_GE(step->Price(), steps(id, level - 1)->Price()); }
            // Compared only while the previous guard still has a step. Guard 3 goes up to level
            // 59, but guard 2 stops at 39, and steps(2, 40) is expected to be null, so reading its
            // price would crash.
            if (id > 1 && level < maxLevel[id - 2]) { EXPECT_GT(step->Price(), steps(id - 1, level)->Price()); }
        }
        EXPECT_EQ(steps(id, maxLevel[id - 1]), nullptr);
        EXPECT_GT(steps(id, maxLevel[id - 1] - 1)->Price(), steps(id, 1)->Price());
    }
}

TEST(ShippedTables, TaskTableMatchesTheBuiltInTaskList) {
    const auto& table = TaskTableConfigController::Instance();
    // Checked first so that surplus rows are caught too; the loop below only walks the built-in
    // tasks and would never see them.
    ASSERT_EQ(table.GetDicCount(), TaskConfig::kTaskCount);
    for (const JailTask& t : TaskConfig::tasks()) {
        // Task ids start at 0 and row ids at 1, so task 0 is in row 1 and task 287 in row 288.
        const TaskTableConfig* row = table[t.taskId + 1];
        ASSERT_NE(row, nullptr);
        // Rebuilds a task from the row's five columns, so one equality covers id, type, line,
        // target and reward together.
        EXPECT_EQ(JailTask(row->TaskId(), row->TaskType(), row->LineNum(), row->TargetNum(), row->Reward()), t);
    }
}

// The language table, read as the game reads it.
class LanguageRows : public ::testing::Test {
protected:
    // Runs once before the suite's first test and fills the static members that the tests share.
    static void SetUpTestSuite() {
        text = engine::Resources::LoadText("JsonConfig/std_language").value_or("");
        // The last argument turns exceptions off, so malformed text yields a discarded value. A
        // resource that could not be read becomes empty text, which does not parse either, and
        // both cases stop at the assertion below.
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(json.is_discarded());
        for (const auto& row : json.at("varList")) {
            const std::string key = row.at("key");
            // Must come before the assignment, which would overwrite the earlier row and hide the
            // repeat.
            EXPECT_FALSE(rows.contains(key)) << "repeated key " << key;
            // The order fixes the language index used by the tests: 0 is ch, 1 is en, 2 is tw.
            rows[key] = {row.at("ch"), row.at("en"), row.at("tw")};
        }
    }
    // The "{n}" placeholders of a text.
    static std::set<std::string> Placeholders(const std::string& s) {
        // A set ignores order and repeats, so a translation may move its placeholders about or use
        // one twice and still match.
        std::set<std::string> out;
        // The search resumes just after the opening brace, not after the closing one, so "{a{1}"
        // still yields "{1}" once "a{1" has been rejected.
        for (std::size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1)) {
            const std::size_t close = s.find('}', open);
            if (close == std::string::npos) break;
            const std::string inside = s.substr(open + 1, close - open - 1);
            // Only digits count: "{}" and "{x}" are passed over, while "{0}" is kept with its
            // braces.
            if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos) {
                out.insert(s.substr(open, close - open + 1));
            }
        }
        return out;
    }
    // The raw text is kept beside the parsed rows because parsing loses the line breaks that the
    // row-per-line test counts.
    static inline std::string text;
    static inline std::map<std::string, std::array<std::string, 3>> rows;
};

TEST_F(LanguageRows, OneRowPerLineWithThreeTexts) {
    std::istringstream lines(text);
    std::string line;
    // A line counts once however many keys it holds. Two rows sharing a line leave this total one
    // short of the map, and a repeated key on its own line leaves it one over.
    int rowLines = 0;
    while (std::getline(lines, line)) rowLines += line.find("\"key\"") != std::string::npos;
    EXPECT_EQ(rowLines, static_cast<int>(rows.size()));
    for (const auto& [key, texts] : rows) {
        for (const std::string& t : texts) EXPECT_FALSE(t.empty()) << key;
    }
}

TEST_F(LanguageRows, TaskTextsCarryTheirPlaceholders) {
    for (int type = 1; type <= 9; ++type) {
        const std::string title = "TasksPanel_Tips" + std::to_string(type);
        const std::string name = "TasksPanel_Name" + std::to_string(type);
        // Asserted before use, since rows[title] below would otherwise insert an empty row into
        // the map shared by the suite.
        ASSERT_TRUE(rows.contains(title)) << title;
        ASSERT_TRUE(rows.contains(name)) << name;
        // Types 2 and 3 need two values. For type 2, the task tests look for both the target
        // number and the production line's name in the finished description.
        const std::set<std::string> expected =
            type == 2 || type == 3 ? std::set<std::string>{"{0}", "{1}"} : std::set<std::string>{"{0}"};
        for (int lang = 0; lang < 3; ++lang) {
            EXPECT_TRUE(Placeholders(rows[title][lang]).empty()) << title;
            EXPECT_EQ(Placeholders(rows[name][lang]), expected) << name << " " << lang;
        }
    }
    for (int line = 0; line <= 10; ++line) {
        EXPECT_TRUE(rows.contains("BuildPanel_itemname" + std::to_string(line + 3))) << line;
    }
}

TEST_F(LanguageRows, GuardAndPrisonerTextsAreKeysOfTheLanguageTable) {
    for (const auto& [id, g] : SpecialPoliceController::Instance().DataDic()) {
        // A guard's name key is tied to its id, so renumbering a guard means renaming its language
        // rows, including the SHinfoSuggest_ row, which no table column refers to here.
        EXPECT_EQ(g.Name(), "SHinfoName_" + std::to_string(id));
        for (const std::string& key : {g.Name(), g.Sex(), g.Message(), "SHinfoSuggest_" + std::to_string(id)}) {
            EXPECT_TRUE(rows.contains(key)) << key;
        }
    }
    for (const auto& [id, p] : SpecialPrisonerController::Instance().DataDic()) {
        // The prisoner columns hold language keys, not display text. Their names follow no id
        // pattern that is checked here; they only have to exist.
        for (const std::string& key : {p.Name(), p.Sex(), p.Guilt(), p.Message()}) {
            EXPECT_TRUE(rows.contains(key)) << key;
        }
    }
}

} // namespace
} // namespace prison
