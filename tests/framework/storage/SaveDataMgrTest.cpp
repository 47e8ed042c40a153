// Preference keys, the record mapping and the save files' writer.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/SaveStore.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/JsonRecord.h"
#include "framework/storage/PrefIntReader.h"
#include "framework/storage/SaveDataMgr.h"
#include "framework/storage/SerializableVector3.h"
#include "support/GameTest.h"

using namespace prison;
namespace fs = std::filesystem;

namespace {

// Stands for a nested record, both as a plain member and as a list element. A member that cannot
// be read leaves level at 1 and name at "gate".
struct Slot {
    int level = 1;
    std::string name = "gate";
    PRISON_JSON_FIELDS(level, name)
};

// The initial values are what a load leaves in place of missing or unreadable members. Those that
// differ from zero, such as playerDiamonds at 5, let a kept default be told from a zeroed member.
struct Record {
    std::string playerDollars = "800";
    int playerDiamonds = 5;
    int64_t stamp = 0;
    uint32_t small = 0;
    double rate = 1.5;
    float speed = 2.0f;
    bool flag = true;
    std::vector<int> curTasks{-1, -1, -1};
    std::map<std::string, double> lines;
    std::vector<Slot> gates;
    Slot cell;
    SerializableVector3 pos;
    // The order of this list matters: members are written in it, and wrong members are reported in
    // it, whatever order the JSON text has.
    PRISON_JSON_FIELDS(playerDollars, playerDiamonds, stamp, small, rate, speed, flag, curTasks, lines, gates, cell,
                       pos)
};

struct Pairs {
    std::array<int, 2> cell{1, 2};
    std::vector<std::array<float, 2>> spots;
    PRISON_JSON_FIELDS(cell, spots)
};

// A fixed-size array reads its elements through the same checked readers as every field: an
// out-of-range or wrongly typed element leaves the array at its default, a short one too.
TEST(JsonRecordTest, FixedSizeArraysReadTheirNumbersChecked) {
    // In the third case 2147483648 is one above the int maximum, so the whole cell stays {1, 2}.
    // In the last, [1e300, 1] is out of float range and [1, 2, 3] is too long, so only [4, 5] gets
    // into spots.
    const struct {
        const char* text;
        std::array<int, 2> cell;
        size_t spots;
    } cases[] = {
        {R"({"cell": [3, 4], "spots": [[0.5, 1], [2, 3]]})", {3, 4}, 2},
        {R"({"cell": [1e300, 2]})", {1, 2}, 0},
        {R"({"cell": [2147483648, 2]})", {1, 2}, 0},
        {R"({"cell": [3], "spots": [[1e300, 1], [1, 2, 3], [4, 5]]})", {1, 2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, since a rejected array shows only by the defaults still
        // being there.
        Pairs p;
        std::vector<std::string> ignored;
        ASSERT_TRUE(JsonRecord::Read(nlohmann::json::parse(c.text), p, &ignored));
        EXPECT_EQ(p.cell, c.cell);
        EXPECT_EQ(p.spots.size(), c.spots);
    }
}

struct Strings {
    std::vector<std::string> v;
    std::map<std::string, std::string> m;
    nlohmann::json any;
    PRISON_JSON_FIELDS(v, m, any)
};

struct Unwritable {
    int n = 0;
};
// The JSON library finds this overload by argument-dependent lookup, so it has to sit in the same
// namespace as Unwritable. Its exception makes the conversion to JSON fail inside SaveByJson.
void to_json(nlohmann::ordered_json&, const Unwritable&) { throw std::runtime_error("cannot write"); }

class SaveDataMgrTest : public prison::testing::GameTest {
protected:
    SaveDataMgr* mgr() { return SaveDataMgr::getInstance(); }
    fs::path file(const std::string& name) { return dataDir() / "GameData" / name; }
    std::string read(const std::string& name) { return engine::AtomicFile::Read(file(name)).value_or("<none>"); }
    // Puts raw text where a save belongs without going through SaveByJson, so the loader can be
    // fed wrong members. The folder is made first because the manager may not have created it yet,
    // and the temporary stream closes at the end of its statement, before a load can follow.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(file(name).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }
};

TEST_F(SaveDataMgrTest, EveryKeyFieldHoldsItsOwnName) {
    const auto& all = GameGamePlayerPrefsKey::All;
    EXPECT_EQ(all.front(), "Guide_first_release");
    EXPECT_EQ(all.back(), "AdsDoubleLookAdsNum");
    EXPECT_EQ(GameGamePlayerPrefsKey::GateCount, "GateCount");
    EXPECT_EQ(GameGamePlayerPrefsKey::BigIntegerputintoMoneyBigInteger, "BigIntegerputintoMoneyBigInteger");
    // Compares each pair once; two fields holding the same text would share one stored preference.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t k = i + 1; k < all.size(); ++k) EXPECT_NE(all[i], all[k]);

    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::GateCount), 0);
    EXPECT_EQ(GamePlayerPrefs::GetInt("NF", 16), 16);
    // A stored 0 and an absent key both read as 0 through GetInt; HasKey is what tells them apart.
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::GateCount, 0);
    EXPECT_TRUE(GamePlayerPrefs::HasKey("GateCount")); // the literal is the same key
    EXPECT_EQ(GamePlayerPrefs::GetString("YESgoon"), "");
}

// A kept read answers what the store answers after every kind of change, and reads the same value twice.
TEST_F(SaveDataMgrTest, AKeptPreferenceReadFollowsEveryChangeOfTheStore) {
    // Both readers are built once, before the first change, so whatever they keep has to be
    // refreshed when the store changes under them.
    PrefIntReader reader{"Kept", 7};
    PrefKeyReader has{"Kept"};
    // The steps build on each other and must stay in this order: "a value after the deletion", for
    // example, means something only because the step before it removed the key.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"another key", [] { GamePlayerPrefs::SetInt("Other", 1); }},
        {"a value", [] { GamePlayerPrefs::SetInt("Kept", 3); }},
        {"nothing after a value", [] {}},
        {"the same value again", [] { GamePlayerPrefs::SetInt("Kept", 3); }},
        {"another type", [] { GamePlayerPrefs::SetFloat("Kept", 2.0f); }},
        {"a value after another type", [] { GamePlayerPrefs::SetInt("Kept", 4); }},
        {"the key deleted", [] { GamePlayerPrefs::DeleteKey("Kept"); }},
        {"a value after the deletion", [] { GamePlayerPrefs::SetInt("Kept", 5); }},
        {"every key deleted", [] { GamePlayerPrefs::DeleteAll(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The expected value is asked of the store anew with the same fallback of 7, so the
        // readers are held to the store's own answer, also after the key was set as a float.
        EXPECT_EQ(reader.Get(), GamePlayerPrefs::GetInt("Kept", 7)) << "after " << what;
        EXPECT_EQ(reader.Get(), GamePlayerPrefs::GetInt("Kept", 7)) << "read twice after " << what;
        EXPECT_EQ(has.Has(), GamePlayerPrefs::HasKey("Kept")) << "after " << what;
        EXPECT_EQ(has.Has(), GamePlayerPrefs::HasKey("Kept")) << "asked twice after " << what;
    }
}

TEST_F(SaveDataMgrTest, AFreshInstallCreatesTheFolderAndLoadsNothingQuietly) {
    EXPECT_FALSE(fs::exists(dataDir() / "GameData"));
    // The folder is absent just above and present just below, so it is this use of the manager
    // that creates it.
    EXPECT_EQ(mgr()->savePath, dataDir().string() + "/GameData/");
    EXPECT_TRUE(fs::is_directory(dataDir() / "GameData"));
    // A missing file is an ordinary first start: no value comes back and no line is logged.
    EXPECT_FALSE(mgr()->LoadByJson<Record>("gamedata.json").has_value());
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(SaveDataMgrTest, ARecordReadsBackAndASecondSaveReplacesTheFirst) {
    Record r;
    // Thirty digits fit no built-in integer, which a string member carries without loss.
    r.playerDollars = "123456789012345678901234567890";
    r.playerDiamonds = -7;
    r.stamp = 1767225600123; // beyond 32 bits
    // Above the signed 32-bit maximum of 2147483647 but within uint32_t, so a reader going through
    // int would lose it.
    r.small = 4000000000u;
    r.rate = 0.1;
    r.speed = 0.25f;
    r.flag = false;
    r.curTasks = {3, 4};
    r.lines = {{"0", 12.5}, {"10", 1e300}};
    r.gates = {{2, "大门"}, {3, "b"}};
    r.cell.level = 9;
    r.pos = SerializableVector3(1.f, 2.5f, -3.f);
    // The defaults are saved first so that the second save has an existing file to replace.
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", Record{}));
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", r));
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir() / "GameData"), fs::directory_iterator()),
              1); // no temp left

    const auto back = mgr()->LoadByJson<Record>("gamedata.json");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->playerDollars, r.playerDollars);
    EXPECT_EQ(back->playerDiamonds, -7);
    EXPECT_EQ(back->stamp, 1767225600123);
    EXPECT_EQ(back->small, 4000000000u);
    // Exact equality holds because the JSON library writes doubles with enough digits to read back
    // as the same value.
    EXPECT_EQ(back->rate, 0.1);
    EXPECT_EQ(back->speed, 0.25f);
    EXPECT_FALSE(back->flag);
    EXPECT_EQ(back->curTasks, (std::vector<int>{3, 4}));
    EXPECT_EQ(back->lines, r.lines);
    ASSERT_EQ(back->gates.size(), 2u);
    EXPECT_EQ(back->gates[0].name, "大门");
    EXPECT_EQ(back->cell.level, 9);
    EXPECT_EQ(back->pos.y, 2.5);
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(SaveDataMgrTest, MissingNullAndWronglyTypedMembersKeepTheirDefaults) {
    // The numbers sit at the edges of the types. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so stamp must be read as an integer. 18446744073709551615 is 2^64 - 1 and too
    // large for int64_t. 12.0 is refused for an int although its value is whole. In [4, "x", 6,
    // null, 1e30, 7] just 4, 6 and 7 survive.
    struct Case {
        const char* text;
        int diamonds;
        int64_t stamp;
        std::vector<int> tasks;
        int cellLevel;
        // Whether a log line about kept defaults is expected. Missing members, null members and
        // unknown names are passed over silently; a wrong type or an out-of-range number is
        // reported.
        bool warned;
    } cases[] = {
        {R"({})", 5, 0, {-1, -1, -1}, 1, false},
        {R"({"playerDiamonds": null, "curTasks": null, "cell": null})", 5, 0, {-1, -1, -1}, 1, false},
        {R"({"playerDiamonds": 12, "stamp": 7, "unknown": [1]})", 12, 7, {-1, -1, -1}, 1, false},
        {R"({"stamp": 9007199254740993, "playerDiamonds": 2147483647})",
         2147483647,
         9007199254740993,
         {-1, -1, -1},
         1,
         false},
        {R"({"stamp": -5, "playerDiamonds": -2147483648})", -2147483648, -5, {-1, -1, -1}, 1, false},
        {R"({"playerDiamonds": "12", "stamp": 1.5, "curTasks": {}, "cell": 3})", 5, 0, {-1, -1, -1}, 1, true},
        {R"({"playerDiamonds": 2147483648})", 5, 0, {-1, -1, -1}, 1, true},
        {R"({"stamp": 18446744073709551615})", 5, 0, {-1, -1, -1}, 1, true},
        {R"({"curTasks": [4, "x", 6, null, 1e30, 7], "cell": {"level": true, "name": "c"}})", 5, 0, {4, 6, 7}, 1, true},
        {R"({"playerDiamonds": 1e30, "stamp": 2.14e19})", 5, 0, {-1, -1, -1}, 1, true},
        {R"({"playerDiamonds": 12.0, "stamp": -9223372036854775809})", 5, 0, {-1, -1, -1}, 1, true},
        {R"({"cell": {"level": 4}})", 5, 0, {-1, -1, -1}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a warning from an earlier case would still be captured and count for this
        // one.
        engine::Debug::ClearCaptured();
        write("gamedata.json", c.text);
        const auto r = mgr()->LoadByJson<Record>("gamedata.json");
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->playerDiamonds, c.diamonds);
        EXPECT_EQ(r->stamp, c.stamp);
        EXPECT_EQ(r->curTasks, c.tasks);
        EXPECT_EQ(r->cell.level, c.cellLevel);
        // No case mentions this member, so it shows that trouble in other members doesn't disturb
        // it.
        EXPECT_EQ(r->playerDollars, "800");
        EXPECT_EQ(logged("left at their defaults"), c.warned);
        // Text that parses but has wrong members is still a usable save, so it is not set aside as
        // corrupt.
        EXPECT_FALSE(fs::exists(file("gamedata.json.corrupt")));
    }
}

// Each wrong member is named by its path; elements of the wrong type are dropped, never defaulted.
TEST_F(SaveDataMgrTest, WrongMembersAreReportedByPathAndWrongElementsDropped) {
    // Elements are named by index in brackets, members and map keys after a dot. The index is the
    // position in the JSON text: in the second case 7 at gates[1] is dropped, yet the following
    // element is still gates[2]. In the fourth, 1e39 is past the float range and -1 is below that
    // of uint32_t.
    const struct {
        const char* text;
        std::vector<std::string> paths;
    } cases[] = {
        {R"({"curTasks": [1, "x", 3]})", {"curTasks[1]"}},
        {R"({"gates": [{"level": 2}, 7, {"level": "3"}]})", {"gates[1]", "gates[2].level"}},
        {R"({"lines": {"0": 1.5, "1": "y", "2": null}})", {"lines.1", "lines.2"}},
        {R"({"cell": {"level": 2147483648}, "small": -1, "speed": 1e39, "rate": "1"})",
         {"small", "rate", "speed", "cell.level"}},
        {R"({"pos": {"x": 1, "y": true}})", {"pos.y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        std::vector<std::string> ignored;
        ASSERT_TRUE(JsonRecord::Read(nlohmann::json::parse(c.text), r, &ignored));
        EXPECT_EQ(ignored, c.paths);
    }
    // This time no list for the paths is passed, as that argument is optional; the dropping works
    // the same without it.
    Record r;
    ASSERT_TRUE(
        JsonRecord::Read(nlohmann::json::parse(R"({"gates": [{"level": 2}, 7], "lines": {"0": 1.5, "1": "y"}})"), r));
    // The 7 leaves no default Slot behind, so the list is one shorter than in the text.
    ASSERT_EQ(r.gates.size(), 1u);
    EXPECT_EQ(r.gates[0].level, 2);
    EXPECT_EQ(r.lines, (std::map<std::string, double>{{"0", 1.5}}));
    // A root that is not an object is the one case here in which Read itself fails.
    EXPECT_FALSE(JsonRecord::Read(nlohmann::json::parse("[1]"), r));
}

// Records in the save store's lists: a number too large for an int member keeps the member's
// default (named in the log); an element that is no record drops itself, not the whole list.
TEST_F(SaveDataMgrTest, SaveStoreListsOfRecordsAreReadLeniently) {
    // The file has to be complete before LoadList runs; the temporary stream is closed at the end
    // of this statement.
    std::ofstream(dataDir() / "savestore.json")
        << R"({"PlCD": {"list": [{"level": 1e30, "name": "a"}, 5, {"level": 3, "name": "b"}]}})";
    const std::vector<Slot> slots = engine::SaveStore::LoadList<Slot>("PlCD");
    // Of three elements the bare 5 is dropped. The first keeps its place and its name "a", while
    // 1e30 leaves its level at 1.
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].level, 1);
    EXPECT_EQ(slots[0].name, "a");
    EXPECT_EQ(slots[1].level, 3);
    EXPECT_TRUE(logged("(level)"));
    EXPECT_TRUE(logged("1 element(s) of the wrong kind dropped"));
}

// Members come out in declaration order, not in name order.
TEST_F(SaveDataMgrTest, MembersAreWrittenInTheRecordsOrder) {
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", Record{}));
    // The comparison is byte for byte: no white space, whole floating-point values keep their
    // ".0", and an empty map and an empty list come out as {} and []. The adjacent literals join
    // into one string.
    EXPECT_EQ(read("gamedata.json"),
              R"({"playerDollars":"800","playerDiamonds":5,"stamp":0,"small":0,"rate":1.5,"speed":2.0,"flag":true,)"
              R"("curTasks":[-1,-1,-1],"lines":{},"gates":[],"cell":{"level":1,"name":"gate"},)"
              R"("pos":{"x":0.0,"y":0.0,"z":0.0}})");
}

TEST_F(SaveDataMgrTest, NonFiniteNumbersAndBadUtf8StillWriteAReadableFile) {
    Record r;
    // JSON has no form for NaN or infinity; they are written as null, which is why the load below
    // finds the defaults.
    r.rate = std::numeric_limits<double>::quiet_NaN();
    r.speed = std::numeric_limits<float>::infinity();
    r.lines = {{"0", -std::numeric_limits<double>::infinity()}};
    // The "3" is a separate string because a hex escape takes in every hex digit that follows;
    // "\xfe3" would be read as one escape.
    r.playerDollars = std::string("12\xff\xfe") + "3";
    r.gates = {{1, std::string("\xc3")}};
    r.playerDiamonds = 42;
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", r));
    const auto back = mgr()->LoadByJson<Record>("gamedata.json");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rate, 1.5); // null reads as the default
    EXPECT_EQ(back->speed, 2.0f);
    EXPECT_EQ(back->lines.count("0"), 0u); // a null element is dropped
    EXPECT_EQ(back->playerDiamonds, 42);
    EXPECT_EQ(back->playerDollars, "12\xef\xbf\xbd\xef\xbf\xbd"
                                   "3"); // U+FFFD for each bad byte
    EXPECT_FALSE(fs::exists(file("gamedata.json.corrupt")));

    // The invalid texts are an overlong form, a surrogate, a code point above U+10FFFF and a
    // character cut short. The last text has an embedded NUL and needs its explicit length of 3,
    // or it would end before the first character.
    for (const std::string& text : {std::string("q\"\\/\n\x01\x1f\x7f"), std::string("大门😀"), std::string("\xc0\xaf"),
                                    std::string("\xed\xa0\x80"), std::string("\xf4\x90\x80\x80"),
                                    std::string("ok\xe4\xb8"), std::string("\0in", 3)}) {
        Strings strings;
        strings.v = {text};
        ASSERT_TRUE(mgr()->SaveByJson("strings.json", strings));
        const auto back = mgr()->LoadByJson<Strings>("strings.json");
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->v.size(), 1u);
        // Either the text comes back unchanged or a replacement character marks where bytes were
        // invalid; text silently shortened or altered fails.
        EXPECT_TRUE(back->v[0] == text || back->v[0].find("\xef\xbf\xbd") != std::string::npos) << back->v[0];
    }
}

TEST_F(SaveDataMgrTest, AFailedSaveLogsAndKeepsTheOldFile) {
    Record old;
    old.playerDiamonds = 1;
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", old));
    const std::string before = read("gamedata.json");
    Record next;
    next.playerDiamonds = 2;
    // Makes the new text far longer than the old, so even a partly replaced file would differ from
    // the copy in before.
    next.playerDollars = std::string(5000, '9');

    // This save fails while the record is being converted, so the file has to keep its old bytes.
    EXPECT_FALSE(mgr()->SaveByJson("gamedata.json", Unwritable{}));
    EXPECT_TRUE(logged("cannot be turned into JSON"));
    EXPECT_EQ(read("gamedata.json"), before);

    // Each step of the write itself fails in tests/data/state/SaveFilesTest.cpp, for every saved file.
    engine::AtomicFile::SetFaultInjector([](engine::WriteStep s) { return s != engine::WriteStep::Rename; });
    // The injector set above returns false for the Rename step alone. Lines logged by the
    // Unwritable save are cleared so that the count below covers just this failure.
    engine::Debug::ClearCaptured();
    EXPECT_FALSE(mgr()->SaveByJson("gamedata.json", next));
    // Must be removed before the next save, which is expected to succeed over the same file.
    engine::AtomicFile::SetFaultInjector(nullptr);
    EXPECT_EQ(loggedCount("old file is kept"), 1);
    EXPECT_EQ(read("gamedata.json"), before);
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", next));
    EXPECT_EQ(mgr()->LoadByJson<Record>("gamedata.json")->playerDiamonds, 2);

    // Names that are empty, go up a folder or contain a separator are refused for saving and
    // loading alike, which keeps the files directly inside GameData.
    for (const char* bad : {"", "..", "../escape.json", "a/b.json"}) {
        EXPECT_FALSE(mgr()->SaveByJson(bad, old)) << bad;
        EXPECT_FALSE(mgr()->LoadByJson<Record>(bad).has_value()) << bad;
    }
    EXPECT_FALSE(fs::exists(dataDir() / "escape.json"));
}

TEST_F(SaveDataMgrTest, AWriterKilledMidSaveLeavesAWholeFile) {
    // Two large records with different contents; after each kill the file must be one of them.
    Record a, b;
    a.playerDiamonds = 1;
    b.playerDiamonds = 2;
    for (int i = 0; i < 5000; ++i) {
        // Added to the three default entries, the 5000 numbers make the 5003 that each round
        // checks after loading.
        a.curTasks.push_back(i);
        b.curTasks.push_back(-i);
    }
    // Each record is saved once undisturbed to learn its exact text. The file holds record b when
    // the first child starts.
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", a));
    const std::string textA = read("gamedata.json");
    ASSERT_TRUE(mgr()->SaveByJson("gamedata.json", b));
    const std::string textB = read("gamedata.json");

    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20); // never outlive a broken parent
            // The child saves the two records in turn without end and never returns into the test
            // framework; it leaves this loop only by a signal.
            for (int i = 0;; ++i) (void)mgr()->SaveByJson("gamedata.json", i % 2 ? a : b);
        }
        ::usleep(3000 + 2500 * round);
        ::kill(child, SIGKILL);
        // The pause before the kill grows from 3 ms in round 0 to 30.5 ms in round 11, so the
        // kills fall at different points of the child's work. The child must be reaped before the
        // file is read, or it might still be writing.
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that had exited by itself would mean the round interrupted nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = read("gamedata.json");
        EXPECT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes";
        const auto loaded = mgr()->LoadByJson<Record>("gamedata.json");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->curTasks.size(), 5003u);
    }
    EXPECT_FALSE(fs::exists(file("gamedata.json.corrupt")));
}

TEST_F(SaveDataMgrTest, SerializableVector3TextAndConversions) {
    const SerializableVector3 v(1.f, 2.5f, -3.f);
    EXPECT_EQ(v.ToString(), "[1, 2.5, -3]");
    // The members are doubles, so 0.1f is widened and its text shows the float's real value. Whole
    // numbers print without a decimal point here, unlike the "1.0" in the JSON below.
    EXPECT_EQ(SerializableVector3(0.1f, 0, 0).ToString(), "[0.10000000149011612, 0, 0]");
    const engine::Vector3 e = v;
    EXPECT_EQ(e.y, 2.5f);
    const SerializableVector3 w(engine::Vector3(4, 5, 6));
    EXPECT_EQ(w.z, 6.0);
    EXPECT_EQ(nlohmann::json(v).dump(), R"({"x":1.0,"y":2.5,"z":-3.0})");
}

} // namespace
