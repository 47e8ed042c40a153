// "pldata.json": key order, load checks, files that are no line economy, stable round trips.
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "data/economy/EconomyFixture.h"
#include "framework/services/TimeNetSev.h"

namespace prison::testing {
namespace {

// Puts hand-written texts in place of "pldata.json", lets a manager load them, and compares the
// resulting record, the log and the files on disk with what is expected. The text must be on disk
// before MakeScene, because the manager reads it as it is made. Tests of loaded values use
// MakeScene(false): the first frame recomputes the incomes and would hide what the load produced.
// Loops over several texts reset the process state and set the data path again before each scene,
// so that one text cannot affect the next.
class PLDataFileTest : public EconomyTest {
protected:
    std::filesystem::path File() const { return dataDir() / "GameData" / "pldata.json"; }
    // An output stream does not create missing directories, so they are made first. The temporary
    // stream closes at the end of its statement, so the text is written out before a scene reads
    // it.
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File()) << text;
    }
    // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
    // comparison with the expected text.
    std::string ReadFile(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A new scene reads the file (its Start, which recomputes the incomes, not yet run).
    void Reload() {
        // The step between lets the old manager go before its successor is made. Item pointers
        // taken from the old scene must not be used afterwards; gd and pl themselves are set again
        // by MakeScene.
        engine::GameObject::Destroy(gd->gameObject());
        driver.step();
        MakeScene(false);
    }
};

TEST_F(PLDataFileTest, RoundTripKeepsEveryLineInNumericOrder) {
    MakeScene();
    gd->data.jailItem.jailConstructLv = 5;
    BuildUpTo(10);
    SetLine(3, 250, 17, 4);
    pl->data.m_parmanentDic.Find(9)->PermanentEffectLv_1 = 6;
    pl->data.m_parmanentDic.Find(9)->PermanentEffectLv_2 = 0;
    // The effect levels above were written straight into the record, which recomputes nothing.
    // Without this call the saved incomes would not match the saved effects.
    pl->refreshProfitForAllLines();
    pl->SavePldataFile();
    const PLData saved = pl->data;
    // Members in the record's order, lines in numeric order.
    const auto text = nlohmann::ordered_json::parse(ReadFile(File()));
    // Lists the keys as they stand in the text. This needs ordered_json: the plain json type sorts
    // its keys and would hide a wrong order.
    auto keys = [](const nlohmann::ordered_json& j) {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
        return out;
    };
    // "10" comes last. Sorted as strings it would stand between "1" and "2".
    const std::vector<std::string> lineKeys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    EXPECT_EQ(keys(text),
              (std::vector<std::string>{"m_productLineDic", "m_parmanentDic", "profitMaxLineNo", "profitMinLineNo",
                                        "profitMaxPerMin", "profitMinPerMin", "profitInterval"}));
    EXPECT_EQ(keys(text["m_productLineDic"]), lineKeys);
    EXPECT_EQ(keys(text["m_parmanentDic"]), lineKeys);
    EXPECT_EQ(keys(text["m_productLineDic"]["10"]),
              (std::vector<std::string>{"LineNo", "LineLv", "TimeLv", "NumOfLine", "DollarPerMin", "BSpecial",
                                        "PermanentEffectLv_1", "PermanentEffectLv_2"}));
    EXPECT_EQ(keys(text["m_parmanentDic"]["9"]),
              (std::vector<std::string>{"PermanentEffectLv_1", "PermanentEffectLv_2"}));
    Reload();
    EXPECT_EQ(pl->data, saved);
    // The record holds the interval as a double and the manager as a float, so the expected value
    // is narrowed before the exact comparison.
    EXPECT_EQ(pl->profitInterval, static_cast<float>(saved.profitInterval));
}

TEST_F(PLDataFileTest, LoadChecksMendEveryBadValueWithALogLine) {
    WriteFile(R"({"m_productLineDic":{
        "0":{"LineNo":4,"LineLv":5000,"TimeLv":-3,"NumOfLine":20,"DollarPerMin":-7,"BSpecial":true},
        "2":{"LineNo":2,"LineLv":10,"TimeLv":150,"NumOfLine":0,"BSpecial":false},
        "11":{"LineNo":11},"01":{},"x":{},"-1":{}},
      "m_parmanentDic":{"0":{"PermanentEffectLv_1":40,"PermanentEffectLv_2":3},"2":{"PermanentEffectLv_1":-9},"12":{}},
      "profitMaxLineNo":7,"profitMinLineNo":2,"profitMaxPerMin":5,"profitMinPerMin":1,"profitInterval":3.5})");
    MakeScene(false);
    const ProductLineItem* l0 = pl->GetProductLineItem(0);
    const ProductLineItem* l2 = pl->GetProductLineItem(2);
    ASSERT_TRUE(l0 && l2);
    EXPECT_EQ(*pl->GetLinesAlreadyBuild(), (std::vector<int>{0, 2}));
    // The dictionary key decides the line number, not the stored member: entry "0" says 4 and
    // becomes 0. The special flag likewise follows from the line, whatever the file says.
    EXPECT_EQ(l0->LineNo, 0);
    EXPECT_FALSE(l0->BSpecial);
    EXPECT_EQ(l0->LineLv, 1999);
    EXPECT_EQ(l0->TimeLv, 0);
    EXPECT_EQ(l0->NumOfLine, 9);
    EXPECT_EQ(l0->DollarPerMin, 0.0);
    EXPECT_TRUE(l2->BSpecial);
    EXPECT_EQ(l2->TimeLv, 99);
    EXPECT_EQ(l2->NumOfLine, 1);
    EXPECT_EQ(pl->data.m_parmanentDic.Count(), 11);
    // The first effect ranges from -1 (not bought) to 9, the second from -1 to 0. So 40 becomes 9,
    // 3 becomes 0 and -9 becomes -1.
    EXPECT_EQ(pl->data.m_parmanentDic.Find(0)->PermanentEffectLv_1, 9);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(0)->PermanentEffectLv_2, 0);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(2)->PermanentEffectLv_1, -1);
    EXPECT_EQ(pl->data.profitMaxLineNo, -1);
    EXPECT_EQ(pl->data.profitMinLineNo, 2);
    EXPECT_EQ(pl->profitInterval, 3.5f);
    // One line naming the 5 dropped keys, LineNo, BSpecial x2, LineLv, TimeLv x2, NumOfLine x2,
    // DollarPerMin, 3 effect levels, 9 missing effects, the best line.
    EXPECT_EQ(loggedCount("5 member(s) of the wrong type left at their defaults or dropped"), 1);
    // The sum is 23, one log line per repair, except that the five dropped keys share a single
    // line. The 9 are the effect entries 0..10 without the two given.
    EXPECT_EQ(loggedCount("pldata.json: "), 1 + 1 + 2 + 1 + 2 + 2 + 1 + 3 + 9 + 1);
    driver.step();
    EXPECT_GT(pl->GetProductLineItem(0)->DollarPerMin, 0.0) << "incomes are recomputed at start";
}

// The range checks of the line record, one member spoiled at a time in a valid file.
TEST_F(PLDataFileTest, RangeChecks) {
    using Json = nlohmann::json;
    // Has to load without a single log line, since each case expects exactly one. That is why all
    // eleven effect entries are written out: each missing one would log its own.
    const Json base = Json::parse(R"({"m_productLineDic":{
        "0":{"LineNo":0,"LineLv":5,"TimeLv":3,"NumOfLine":2,"DollarPerMin":7,"BSpecial":false},
        "2":{"LineNo":2,"LineLv":1,"TimeLv":0,"NumOfLine":1,"DollarPerMin":1,"BSpecial":true}},
      "m_parmanentDic":{"0":{},"1":{},"2":{},"3":{},"4":{},"5":{},"6":{},"7":{},"8":{},"9":{},"10":{}},
      "profitMaxLineNo":0,"profitMinLineNo":2,"profitMaxPerMin":7,"profitMinPerMin":1,"profitInterval":2})");
    // "spoil" changes one member of the parsed file, "check" looks at the loaded record, and
    // "logLine" is text that the log must contain once.
    const struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        std::function<void(const PLData&)> check;
        const char* logLine;
    } cases[] = {
        {"line level", [](Json& j) { j["m_productLineDic"]["0"]["LineLv"] = 2000; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(0)->LineLv, 1999); }, "LineLv 2000"},
        {"time level", [](Json& j) { j["m_productLineDic"]["0"]["TimeLv"] = -1; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(0)->TimeLv, 0); }, "TimeLv -1"},
        {"stations", [](Json& j) { j["m_productLineDic"]["2"]["NumOfLine"] = 7; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(2)->NumOfLine, 6); }, "NumOfLine 7"},
        {"no station", [](Json& j) { j["m_productLineDic"]["0"]["NumOfLine"] = 0; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(0)->NumOfLine, 1); }, "NumOfLine 0"},
        {"line number", [](Json& j) { j["m_productLineDic"]["2"]["LineNo"] = 3; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(2)->LineNo, 2); }, "LineNo 3"},
        {"special flag", [](Json& j) { j["m_productLineDic"]["2"]["BSpecial"] = false; },
         [](const PLData& d) { EXPECT_TRUE(d.m_productLineDic.Find(2)->BSpecial); }, "BSpecial"},
        {"negative income", [](Json& j) { j["m_productLineDic"]["0"]["DollarPerMin"] = -1; },
         [](const PLData& d) { EXPECT_EQ(d.m_productLineDic.Find(0)->DollarPerMin, 0.0); }, "DollarPerMin"},
        {"effect level", [](Json& j) { j["m_parmanentDic"]["4"]["PermanentEffectLv_1"] = 10; },
         [](const PLData& d) { EXPECT_EQ(d.m_parmanentDic.Find(4)->PermanentEffectLv_1, 9); },
         "PermanentEffectLv_1 10"},
        {"time cut level", [](Json& j) { j["m_parmanentDic"]["4"]["PermanentEffectLv_2"] = 1; },
         [](const PLData& d) { EXPECT_EQ(d.m_parmanentDic.Find(4)->PermanentEffectLv_2, 0); }, "PermanentEffectLv_2 1"},
        {"missing effect", [](Json& j) { j["m_parmanentDic"].erase("10"); },
         [](const PLData& d) { EXPECT_EQ(d.m_parmanentDic.Count(), 11); }, "\"10\""},
        {"best line not built", [](Json& j) { j["profitMaxLineNo"] = 5; },
         [](const PLData& d) { EXPECT_EQ(d.profitMaxLineNo, -1); }, "profitMaxLineNo 5"},
        {"interval beyond float", [](Json& j) { j["profitInterval"] = 1e39; },
         [](const PLData& d) { EXPECT_EQ(d.profitInterval, 2.0); }, "profitInterval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        // Both counts below are exact, so the lines of the previous case have to go first.
        engine::Debug::ClearCaptured();
        engine::Application::SetPersistentDataPath(dataDir().string());
        // A fresh copy for each case, so that faults do not add up.
        Json j = base;
        c.spoil(j);
        WriteFile(j.dump());
        MakeScene(false);
        c.check(pl->data);
        EXPECT_EQ(loggedCount(c.logLine), 1);
        // Together with the count above: the spoiled member is reported, and no second repair is
        // set off by it.
        EXPECT_EQ(loggedCount("pldata.json: "), 1);
    }
}

// A file without both dictionaries is no line economy: a new record, the file kept aside.
TEST_F(PLDataFileTest, AFileWithoutItsDictionariesIsKeptAsideForTheNewRecord) {
    const std::string files[] = {
        R"({"m_productLineDic":[],"m_parmanentDic":null,"profitInterval":3})",
        R"({})",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        ResetProcessState();
        engine::Application::SetPersistentDataPath(dataDir().string());
        GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, 1);
        // Removes the copy left by the previous pass. Otherwise the check below could read that
        // one. Removing a file that does not exist is no error.
        std::filesystem::remove(File().string() + ".corrupt");
        WriteFile(text);
        MakeScene(false);
        EXPECT_EQ(pl->data, PLData::NewRecord());
        EXPECT_EQ(ReadFile(File().string() + ".corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(File())) << "nothing overwrote it";
    }
}

// A file without one dictionary (missing, null or not an object) keeps what the other holds: lines without
// their permanent effects stay in play, effects without lines stay bought. Nothing is kept aside.
TEST_F(PLDataFileTest, AFileWithoutOneDictionaryKeepsTheOther) {
    const std::string lines = R"("m_productLineDic":{"0":{"LineNo":0,"LineLv":5,"NumOfLine":3},"1":{"LineNo":1}})";
    const std::string effects = R"("m_parmanentDic":{"3":{"PermanentEffectLv_1":4,"PermanentEffectLv_2":0}})";
    struct Case {
        std::string text;
        int lines;        // built lines read
        int effectLevel3; // line 3's income-bonus effect
    } cases[] = {
        {"{" + lines + "}", 2, -1},
        {"{" + lines + R"(,"m_parmanentDic":null})", 2, -1},
        {"{" + lines + R"(,"m_parmanentDic":[1,2]})", 2, -1},
        {"{" + effects + "}", 0, 4},
        {"{" + effects + R"(,"m_productLineDic":"none"})", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetProcessState();
        engine::Application::SetPersistentDataPath(dataDir().string());
        WriteFile(c.text);
        MakeScene(false);
        EXPECT_EQ(pl->data.m_productLineDic.Count(), c.lines);
        if (c.lines) {
            EXPECT_EQ(pl->data.m_productLineDic.Find(0)->NumOfLine, 3);
        }
        EXPECT_EQ(pl->data.m_parmanentDic.Count(), 11) << "every line's effects, unbought where the file has none";
        EXPECT_EQ(pl->data.m_parmanentDic.Find(3)->PermanentEffectLv_1, c.effectLevel3);
        EXPECT_EQ(pl->data.m_parmanentDic.Find(0)->PermanentEffectLv_2, -1);
        // No pass removes such a file, so one written in any pass would fail here.
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
    }
}

// Whatever file is accepted, load -> save -> load gives the same record, and the second save the same text.
TEST_F(PLDataFileTest, EveryAcceptedFileRoundTripsStably) {
    // Values that are hard to keep: beyond the float range, 0.1 without an exact binary form,
    // 1e-320 below the normal doubles, negative numbers, wrong types, and numbers too large for an
    // int.
    const std::string files[] = {
        R"({"m_productLineDic":{},"m_parmanentDic":{},"profitInterval":1e308})",
        R"({"m_productLineDic":{},"m_parmanentDic":{},"profitInterval":0.1})",
        R"({"m_productLineDic":{},"m_parmanentDic":{},"profitInterval":1e-320,"profitMaxPerMin":1e308})",
        R"({"m_productLineDic":{},"m_parmanentDic":{},"profitInterval":-3.5,"profitMinPerMin":-2})",
        R"({"m_productLineDic":{"0":{"DollarPerMin":1e308,"LineLv":"x"},"1":5,"3":{}},"m_parmanentDic":{"1":7},
            "profitMaxLineNo":3,"profitMinLineNo":9,"profitMaxPerMin":"a"})",
        R"({"m_productLineDic":{"10":{"LineNo":10,"NumOfLine":2147483647,"TimeLv":1e30}},"m_parmanentDic":{},
            "profitInterval":null,"profitMaxLineNo":2.14e19})",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        ResetProcessState();
        engine::Application::SetPersistentDataPath(dataDir().string());
        WriteFile(text);
        MakeScene(false);
        // Taken after the load has mended the values, so the comparison is between two loaded
        // records and not with the raw text.
        const PLData first = pl->data;
        pl->SavePldataFile();
        const std::string saved = ReadFile(File());
        Reload();
        EXPECT_EQ(pl->data, first);
        pl->SavePldataFile();
        EXPECT_EQ(ReadFile(File()), saved);
        EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
    }
    // Beyond the float range the interval goes back to the new record's 2, with a log line.
    WriteFile(R"({"m_productLineDic":{},"m_parmanentDic":{},"profitInterval":1e308})");
    // Destroying the old manager writes no "pldata.json", so the text just written is what the new
    // scene reads.
    Reload();
    EXPECT_EQ(pl->data.profitInterval, 2.0);
    EXPECT_TRUE(logged("profitInterval"));
}

TEST_F(PLDataFileTest, DestructionStoresTheLeaveTimeOnly) {
    MakeScene();
    BuildUpTo(0);
    // Moves the clock on, so that a time stored when the scene was made would not pass for the
    // leave time.
    AdvanceClock(100);
    engine::GameObject::Destroy(pl->gameObject());
    driver.step();
    EXPECT_EQ(GamePlayerPrefs::GetString(GameGamePlayerPrefsKey::lastFocusTime),
              std::to_string(TimeNetSev::Instance()->GetTimeFrom1971()));
    // A line was built, yet neither building nor destruction wrote the record; that takes a call
    // of SavePldataFile.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(PLDataMgr::Instance);
}

// The offset is kept as text and counted in seconds, so "28800" moves the clock on by eight hours.
// Text that is no number counts as 0.
TEST_F(PLDataFileTest, GameClockAddsTheStoredOffset) {
    GamePlayerPrefs::SetString("TimeOffSet", "28800");
    EXPECT_EQ(TimeNetSev::Instance()->GetTimeFrom1971(), static_cast<int64_t>(kTestEpoch) + 28800);
    GamePlayerPrefs::SetString("TimeOffSet", "junk");
    EXPECT_EQ(TimeNetSev::Instance()->GetTimeFrom1971(), static_cast<int64_t>(kTestEpoch));
}

} // namespace
} // namespace prison::testing
