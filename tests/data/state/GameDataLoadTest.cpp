// Reading "gamedata.json": round trip, missing records, range checks, damaged and hostile files.
#include <gtest/gtest.h>

#include <random>

#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "data/state/GameDataFixture.h"

using namespace prison;
using prison::testing::GameDataFixture;
using Json = nlohmann::json;

namespace {

// Writes save files, boots a manager on each and checks the state it ends up with, the log lines
// and what it saves back. Most tests start from validFile, change one thing and compare the result
// with the untouched records. Repairs follow a common pattern: numbers are clamped, unusable
// entries are dropped and missing records get new-game values, while a file that holds no usable
// game is kept aside. expectSane holds the rules that must be true after any load, and the range
// and mutation tests run it on every case. Cases within a test are separated by freshWorld.
class GameDataLoadTest : public GameDataFixture {
protected:
    // A valid mid-game file.
    static Json validFile() {
        // The records agree with each other, so loading them needs no repair: current, claimed and
        // unissued tasks do not overlap, and the counters are within their targets. The wallet is
        // larger than 64 bits can hold, which is why it is stored as text. Several tests rely on
        // the cursor at 75 and on tasks 0 to 3 being claimed.
        return Json::parse(R"({
          "playerItem": {"playerDollars": "98765432109876543210", "playerDiamonds": 42},
          "jailItem": {"jailConstructLv": 2, "jailLv": 7, "jailAcId": 1, "jailAcBeginTime": 1767225000},
          "gateDic": {"0": {"gateId": 0, "gateLv": 12}, "1": {"gateId": 1, "gateLv": 3}, "2": {"gateId": 2, "gateLv": 0}},
          "ceilLv": 9, "adsTargetTimes": 0, "vendTargetTimes": 5, "adsTimes": 0, "vendTimes": 4, "taskCursor": 75,
          "curTasks": [71, 72, 73], "taskIDs": [], "taskComplateIDs": [],
          "taskLinquList": [0, 1, 2, 3], "unfinishedTaskList": [74, 75, 76, 200]
        })");
    }

    // The state a sane load must leave, whatever the file held.
    void expectSane(const GameDataMgr& m) {
        // The ranges below are inclusive. For jailAcId, -1 means no activity runs.
        const GameData& d = m.data;
        EXPECT_GE(m.GetPlayerDollars().Sign(), 0);
        EXPECT_GE(d.playerItem.playerDiamonds, 0);
        EXPECT_TRUE(d.jailItem.jailLv >= 0 && d.jailItem.jailLv <= 10);
        EXPECT_TRUE(d.jailItem.jailConstructLv >= 0 && d.jailItem.jailConstructLv <= 5);
        EXPECT_TRUE(d.jailItem.jailAcId >= -1 && d.jailItem.jailAcId <= 3);
        EXPECT_TRUE(d.ceilLv >= 0 && d.ceilLv <= 31);
        // Gate 0 is built again when the file has no usable gate, so the dictionary is not empty
        // after a load. These checks are fatal because the loop below relies on a sensible size.
        ASSERT_GE(d.gateDic.size(), 1u);
        ASSERT_LE(d.gateDic.size(), 6u);
        // Keys, gate ids and positions must agree and run from 0 without a gap: three gates are
        // exactly "0", "1" and "2".
        int n = 0;
        for (const auto& [key, g] : d.gateDic) {
            EXPECT_EQ(key, std::to_string(n));
            EXPECT_EQ(g.gateId, n);
            EXPECT_TRUE(g.gateLv >= 0 && g.gateLv <= 49);
            ++n;
        }
        ASSERT_EQ(d.curTasks.size(), 3u);
        // Free slots hold -1 and must come after the tasks: 71, 73, -1 is valid, 71, -1, 73 is
        // not.
        bool freeSeen = false;
        for (int id : d.curTasks) {
            EXPECT_TRUE(id >= -1 && id < 288);
            if (id == -1)
                freeSeen = true;
            else
                EXPECT_FALSE(freeSeen) << "free slot before a task";
        }
        // Unlike the current slots, these lists have no marker for a free place, so -1 is not
        // allowed in them.
        for (const auto* list : {&d.taskLinquList, &d.unfinishedTaskList})
            for (int id : *list) EXPECT_TRUE(id >= 0 && id < 288);
        // A progress counter may reach its target but not pass it.
        EXPECT_TRUE(d.vendTimes >= 0 && d.vendTimes <= d.vendTargetTimes);
        EXPECT_TRUE(d.adsTimes >= 0 && d.adsTimes <= d.adsTargetTimes);
        // The manager still works and saves.
        GameDataMgr& mm = const_cast<GameDataMgr&>(m);
        mm.GetJailActivityLeftTime();
        mm.GetPrisonerComeInSpeed(true);
        mm.CheckTaskFetchState();
        mm.GetImprisonmentProfit();
        // Asks for all six possible gates, including those this save has not built, so the call
        // has to cope with a missing gate.
        for (int g = 0; g < 6; ++g) mm.GetGateTimeOfOnePrison(g);
        mm.SaveGamedataFile();
    }
};

TEST_F(GameDataLoadTest, RoundTripKeepsEveryMember) {
    writeSave(validFile());
    GameDataMgr* m = boot();
    EXPECT_FALSE(logged("gamedata.json:")); // nothing needed fixing
    // A copy, because the manager it comes from is destroyed before the second one is compared
    // with it.
    const GameData before = m->data;
    EXPECT_EQ(m->GetPlayerDollars().ToString(), "98765432109876543210");
    EXPECT_EQ(before.jailItem, (JailItem{2, 7, 1, 1767225000}));
    EXPECT_EQ(before.curTasks, (std::vector<int>{71, 72, 73}));
    m->SaveGamedataFile();
    // nlohmann::json ignores member order when it compares objects, so this checks the values
    // only; the text comparison below checks the order.
    EXPECT_EQ(readSave(), validFile());
    // Members in the record's order, gates in numeric order.
    const std::string text = nlohmann::ordered_json::parse(std::ifstream(savePath())).dump();
    EXPECT_EQ(text,
              R"({"playerItem":{"playerDollars":"98765432109876543210","playerDiamonds":42},)"
              R"("jailItem":{"jailConstructLv":2,"jailLv":7,"jailAcId":1,"jailAcBeginTime":1767225000},)"
              R"("gateDic":{"0":{"gateId":0,"gateLv":12},"1":{"gateId":1,"gateLv":3},"2":{"gateId":2,"gateLv":0}},)"
              R"("ceilLv":9,"adsTargetTimes":0,"vendTargetTimes":5,"adsTimes":0,"vendTimes":4,"taskCursor":75,)"
              R"("curTasks":[71,72,73],"taskIDs":[],"taskComplateIDs":[],"taskLinquList":[0,1,2,3],)"
              R"("unfinishedTaskList":[74,75,76,200]})");

    // A second manager reads back exactly what the first held.
    engine::GameObject::Destroy(m->gameObject());
    // Runs a frame after the destroy so that the first manager is gone before the second reads the
    // file.
    driver.step();
    GameDataMgr* again = engine::GameObject::Create("again")->AddComponent<GameDataMgr>();
    EXPECT_EQ(again->data, before);
}

// A file that parses but holds none of the game's records starts a new game, as does one whose wallet is
// beyond anything the game writes; either is kept aside before the new game's save replaces it.
TEST_F(GameDataLoadTest, AFileThatIsNoGameIsKeptAsideForTheNewGame) {
    // ceilLv is readable here, but a level alone does not make the file a game: the new game
    // starts at cell level 0, not 4.
    Json noRecords = Json{{"playerItem", "rich"}, {"jailItem", nullptr}, {"gateDic", Json::array()}, {"ceilLv", 4}};
    Json bigWallet = validFile();
    // One digit more than a wallet may have, in a file that is otherwise valid.
    bigWallet["playerItem"]["playerDollars"] = std::string(PlayerItem::kMaxDollarDigits + 1, '7');
    // Neither a readable gate (wrong types, no gate number) nor a readable wallet.
    Json unreadable = Json{{"playerItem", {{"playerDollars", 987}}},
                           {"gateDic", {{"0", 5}, {"1", "x"}, {"x", {{"gateId", 0}, {"gateLv", 1}}}}}};
    for (const std::string& text : {std::string("{}"), noRecords.dump(), bigWallet.dump(), unreadable.dump()}) {
        SCOPED_TRACE(text.substr(0, 80));
        freshWorld();
        writeSave(text);
        GameDataMgr* m = boot();
        EXPECT_EQ(m->GetPlayerDollars(), BigInteger(800));
        EXPECT_EQ(m->GetLvOfCeil(), 0);
        EXPECT_EQ(m->data.vendTargetTimes, 2);
        EXPECT_EQ(loggedCount("kept aside as gamedata.json.corrupt"), 1);
        // Saving replaces the main file, so the copy must have been made during the load. It is
        // read after this save to show that it survives.
        m->SaveGamedataFile();
        std::ifstream aside(savePath().string() + ".corrupt", std::ios::binary);
        // The copy must match the original byte for byte, hence the binary read; freshWorld
        // removed the copy of the case before.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
    }
    // At the bound the wallet is a wallet.
    Json atBound = validFile();
    atBound["playerItem"]["playerDollars"] = std::string(PlayerItem::kMaxDollarDigits, '7');
    freshWorld();
    writeSave(atBound);
    // With exactly the permitted number of digits the file is accepted and the amount is read
    // unchanged.
    EXPECT_EQ(boot()->GetPlayerDollars().ToString().size(), PlayerItem::kMaxDollarDigits);
}

// A wallet that grows past what its file may hold is kept at the most the file holds: saved, the
// next start reads the same game.
TEST_F(GameDataLoadTest, AWalletAtItsLimitIsSavedAndReadBack) {
    writeSave(validFile());
    GameDataMgr* m = boot();
    // A number of only nines is the largest one with that many digits; adding it to a wallet that
    // already holds money passes the limit.
    const BigInteger largest = *BigInteger::TryParse(std::string(PlayerItem::kMaxDollarDigits, '9'));
    m->AddPlayerDollars(largest); // past the limit
    EXPECT_EQ(m->GetPlayerDollars(), largest);
    EXPECT_EQ(loggedCount("the wallet is kept at"), 1);
    // Setting the amount directly is held to the same limit as adding to it.
    m->SetMoney(largest * 10);
    EXPECT_EQ(m->GetPlayerDollars(), largest);
    m->SaveGamedataFile();
    const GameData before = m->data;

    // Leaves the save file in place, so the next boot reads what was just written.
    freshWorld();
    GameDataMgr* again = boot();
    EXPECT_EQ(again->GetPlayerDollars(), largest);
    EXPECT_EQ(again->data, before);
    // The limit kept while playing must match the one checked on load; a wallet one digit longer
    // would make the next start put the whole game aside.
    EXPECT_EQ(loggedCount("kept aside"), 0);
}

// Without its gates (missing, null or not an object) a game keeps its wallet and levels; gate 0 is built again.
TEST_F(GameDataLoadTest, AGameWithoutItsGatesKeepsTheRestWithGateZero) {
    Json missing = validFile();
    missing.erase("gateDic");
    Json null = validFile();
    null["gateDic"] = nullptr;
    Json list = validFile();
    list["gateDic"] = Json::array();
    // All three forms must give the same result as a file that simply lacks the gates.
    for (const Json& j : {missing, null, list}) {
        SCOPED_TRACE(j.dump().substr(0, 80));
        freshWorld();
        writeSave(j);
        GameDataMgr* m = boot();
        EXPECT_EQ(m->GetPlayerDollars().ToString(), "98765432109876543210");
        EXPECT_EQ(m->GetLvOfCeil(), 9);
        ASSERT_EQ(m->data.gateDic.size(), 1u);
        // The level comes from the rebuilt gate, not from the 12 that validFile gives gate 0.
        EXPECT_EQ(m->data.gateDic.at("0").gateLv, 0);
        EXPECT_EQ(loggedCount("kept aside"), 0);
    }
}

// Readable gates are enough for the file to count as a game. The lost records get new-game values,
// 800 dollars and no diamonds, while gates, cell level and tasks are kept.
TEST_F(GameDataLoadTest, GatesWithoutWalletOrPrisonRecordKeepTheRest) {
    Json j = validFile();
    j.erase("playerItem");
    j.erase("jailItem");
    writeSave(j);
    GameDataMgr* m = boot();
    EXPECT_EQ(m->GetPlayerDollars(), BigInteger(800));
    EXPECT_EQ(m->GetPlayerDiamonds(), 0);
    EXPECT_EQ(m->data.jailItem, JailItem{});
    EXPECT_EQ(m->GetNumOfGates(), 3);
    EXPECT_EQ(m->GetLvOfGate(0), 12);
    EXPECT_EQ(m->GetLvOfCeil(), 9);
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{71, 72, 73}));
    EXPECT_TRUE(logged("no wallet record"));
    EXPECT_TRUE(logged("no prison record"));
    // And the game saves again, whole.
    m->SaveGamedataFile();
    // The next save writes the replaced records out in full, so the repair is needed only once.
    EXPECT_EQ(readSave()["playerItem"]["playerDollars"], "800");
    EXPECT_TRUE(readSave().contains("jailItem"));
}

// Text that is a whole number is accepted, with a plus sign or leading zeros removed, and a
// negative amount becomes 0 without a log line. Other text, or a JSON number in place of text,
// gives the new game's 800 and one log line. The rest of the file stays valid, so a difference can
// only come from the wallet.
TEST_F(GameDataLoadTest, DollarText) {
    struct {
        Json text;
        const char* wallet;
        const char* log; // nullptr: nothing to mend
    } cases[] = {
        {"800", "800", nullptr},
        {"-250", "0", nullptr},
        {"12ab", "800", "not a decimal integer"},
        {"", "800", "not a decimal integer"},
        {" 5", "800", "not a decimal integer"},
        {"1e9", "800", "not a decimal integer"},
        {12, "800", "(playerItem.playerDollars)"}, // of the wrong type
        {"+7", "7", nullptr},
        {"000123", "123", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.dump());
        freshWorld();
        Json j = validFile();
        j["playerItem"]["playerDollars"] = c.text;
        writeSave(j);
        GameDataMgr* m = boot();
        EXPECT_EQ(m->GetPlayerDollars().ToString(), c.wallet);
        if (c.log)
            EXPECT_EQ(loggedCount(c.log), 1);
        else
            EXPECT_FALSE(logged("gamedata.json"));
    }
}

// Out-of-range values are clamped or dropped, one log line each.
TEST_F(GameDataLoadTest, RangeChecks) {
    struct Case {
        const char* name;
        // Damages one thing in a fresh copy of the valid file, so the cases do not affect each
        // other.
        std::function<void(Json&)> spoil;
        std::function<void(const GameDataMgr&)> check;
        // A part of the message that must appear in exactly one captured log line.
        const char* logLine;
    };
    // Levels and counters move to the nearest limit, 11 to 10 and -3 to 0, but ids have no nearest
    // valid value and are dropped or reset.
    const std::vector<Case> cases = {
        {"prison level high", [](Json& j) { j["jailItem"]["jailLv"] = 11; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetLvOfJail(), 10); }, "jailLv 11"},
        {"prison level negative", [](Json& j) { j["jailItem"]["jailLv"] = -3; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetLvOfJail(), 0); }, "jailLv -3"},
        {"renovation level", [](Json& j) { j["jailItem"]["jailConstructLv"] = 6; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetJailConstructLv(), 5); }, "jailConstructLv 6"},
        {"activity id", [](Json& j) { j["jailItem"]["jailAcId"] = 4; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.data.jailItem.jailAcId, -1); }, "jailAcId 4"},
        {"activity begin", [](Json& j) { j["jailItem"]["jailAcBeginTime"] = INT64_MAX; },
         [](const GameDataMgr& m) {
             // A begin time out of range ends the activity as a whole: id and time are reset
             // together, while renovation level 2 and prison level 7 stay.
             EXPECT_EQ(m.data.jailItem, (JailItem{2, 7, -1, 0}));
         },
         "jailAcBeginTime"},
        {"cell level", [](Json& j) { j["ceilLv"] = 32; }, [](const GameDataMgr& m) { EXPECT_EQ(m.GetLvOfCeil(), 31); },
         "ceilLv 32"},
        {"gate level", [](Json& j) { j["gateDic"]["1"]["gateLv"] = 50; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetLvOfGate(1), 49); }, "gate 1 gateLv 50"},
        {"gate key",
         [](Json& j) {
             j["gateDic"]["x"] = {{"gateId", 3}, {"gateLv", 1}};
         },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetNumOfGates(), 3); }, "gate key \"x\""},
        {"gate number",
         [](Json& j) {
             // Gate numbers run from 0 to 5, so 6 is the first one refused, although it is a
             // proper number.
             j["gateDic"]["6"] = {{"gateId", 6}, {"gateLv", 1}};
         },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetNumOfGates(), 3); }, "gate key \"6\""},
        {"gate id", [](Json& j) { j["gateDic"]["2"]["gateId"] = 5; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.data.gateDic.at("2").gateId, 2); }, "has gateId 5"},
        {"gate gap", [](Json& j) { j["gateDic"].erase("1"); },
         [](const GameDataMgr& m) {
             // Gates 0 and 2 remain, so gate 2 moves to key "1" with its gateId rewritten and its
             // level 0 kept.
             EXPECT_EQ(m.data.gateDic.at("1"), (GateItem{1, 0})); // gate 2 renumbered
             EXPECT_EQ(m.GetNumOfGates(), 2);
         },
         "renumbered"},
        {"no gate left", [](Json& j) { j["gateDic"] = Json::object(); },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetNumOfGates(), 1); }, "no valid gate"},
        {"task id",
         [](Json& j) {
             j["curTasks"] = {71, 288, 73};
         },
         [](const GameDataMgr& m) {
             // 288 is one past the last task id. Dropping it moves 73 up, and the free last slot
             // takes 75, where taskCursor stands.
             EXPECT_EQ(m.data.curTasks, (std::vector<int>{71, 73, 75})); // refilled from the cursor
         },
         "task id 288"},
        {"short curTasks", [](Json& j) { j["curTasks"] = {71}; },
         [](const GameDataMgr& m) {
             // Two slots are missing, so the cursor supplies two tasks in turn, 75 and then 76.
             EXPECT_EQ(m.data.curTasks, (std::vector<int>{71, 75, 76}));
         },
         "holds 1 slots"},
        {"long curTasks",
         [](Json& j) {
             j["curTasks"] = {71, 72, 73, 74};
         },
         [](const GameDataMgr& m) {
             // The first three tasks stay and the surplus one is cut off.
             EXPECT_EQ(m.data.curTasks, (std::vector<int>{71, 72, 73}));
         },
         "holds 4 slots"},
        {"claimed list",
         [](Json& j) {
             j["taskLinquList"] = {0, -4, 1, 999};
         },
         [](const GameDataMgr& m) {
             // Both bad ids go and the good ones keep their order; each bad id has its own log
             // line, of which the case checks the first.
             EXPECT_EQ(m.data.taskLinquList, (std::vector<int>{0, 1}));
         },
         "task id -4"},
        {"unissued list",
         [](Json& j) {
             j["unfinishedTaskList"] = {74, 5000};
         },
         [](const GameDataMgr& m) { EXPECT_EQ(m.data.unfinishedTaskList, (std::vector<int>{74})); }, "task id 5000"},
        {"claimed yet current",
         [](Json& j) {
             // Task 3 is in the claimed list of validFile. Leaving it in a slot would allow its
             // reward to be claimed again, so it is dropped and 75 fills the gap.
             j["curTasks"] = {3, 72, 73};
         },
         [](const GameDataMgr& m) {
             EXPECT_EQ(m.data.curTasks, (std::vector<int>{72, 73, 75}));
         },
         "already claimed"},
        {"vending counter", [](Json& j) { j["vendTimes"] = 50; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.data.vendTimes, 5); }, "vendTimes 50"},
        {"32-bit overflow", [](Json& j) { j["playerItem"]["playerDiamonds"] = 4294967296LL; },
         [](const GameDataMgr& m) { EXPECT_EQ(m.GetPlayerDiamonds(), 0); }, "playerDiamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        Json j = validFile();
        c.spoil(j);
        writeSave(j);
        GameDataMgr* m = boot();
        c.check(*m);
        // The log line shows a repair where the value alone cannot: 4294967296 is 2 to the power
        // 32, which cut to 32 bits would also give 0 diamonds.
        EXPECT_EQ(loggedCount(c.logLine), 1);
        expectSane(*m);
    }
}

// Hostile files: a table of shapes, then seeded random mutations of a valid file.
TEST_F(GameDataLoadTest, MalformedFilesStartSane) {
    // From documents that are not objects, through wrong types in single members, to gate keys
    // that look like numbers but are not in plain form.
    const std::vector<std::string> shapes = {
        "{}",
        "null",
        "42",
        "\"text\"",
        R"({"gateDic": null})",
        R"({"gateDic": []})",
        R"({"gateDic": {"0": 5}})",
        R"({"gateDic": {"0": {"gateId": "0", "gateLv": 1.5}}})",
        R"({"gateDic": {"0": {}}, "curTasks": null})",
        R"({"gateDic": {"0": {}}, "curTasks": "0,1,2"})",
        R"({"gateDic": {"0": {}}, "curTasks": [1.5, true, null, {}]})",
        R"({"gateDic": {"0": {}}, "playerItem": [], "jailItem": "x"})",
        R"({"gateDic": {"0": {}}, "taskCursor": -9, "vendTimes": -4, "adsTimes": 2147483647})",
        R"({"gateDic": {"0": {}}, "jailItem": {"jailAcId": 2, "jailAcBeginTime": -9223372036854775808}})",
        R"({"gateDic": {"00": {"gateId": 0}, "-1": {}, "1e3": {}}})",
    };
    for (const std::string& text : shapes) {
        SCOPED_TRACE(text);
        freshWorld();
        writeSave(text);
        // Checks only the general rules, since these files have no exact expected state.
        expectSane(*boot());
    }

    // The seed is fixed and the values come straight from the generator, whose sequence the C++
    // standard defines, so each run builds the same files.
    std::mt19937 rng(20260101);
    const Json base = validFile();
    // Mixes wrong types with values next to a limit: 288 is the first invalid task id, and
    // -2147483649 is one below the smallest 32-bit integer.
    const std::vector<Json> values = {nullptr,
                                      true,
                                      -1,
                                      0,
                                      1,
                                      288,
                                      4294967296LL,
                                      -2147483649LL,
                                      INT64_MAX,
                                      3.5,
                                      "",
                                      "12",
                                      Json::array(),
                                      Json::object(),
                                      Json::array({-1, 999, 0}),
                                      Json::object({{"gateId", 9}})};
    for (int round = 0; round < 300; ++round) {
        Json j = base;
        // One to four edits, each starting again at the root, so a later edit may land inside a
        // value placed by an earlier one.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Pick a member path at random and replace, delete or nest a strange value.
            Json* target = &j;
            // Goes one level deeper with a chance of two in three and stops at plain values and
            // empty containers. It may stop at the root, and then the whole document can be
            // replaced.
            while (target->is_structured() && !target->empty() && rng() % 3 != 0) {
                auto it = target->begin();
                std::advance(it, static_cast<long>(rng() % target->size()));
                target = &*it;
            }
            const Json& v = values[rng() % values.size()];
            // One time in five, if the target is an object with members, its first member is
            // removed; otherwise the target is replaced by the strange value.
            if (rng() % 5 == 0 && target->is_object() && !target->empty())
                target->erase(target->begin());
            else
                *target = v;
        }
        std::string text = j.dump();
        // About one file in ten is cut at a random length, from empty to complete, so the loader
        // also sees text that no longer parses.
        if (rng() % 10 == 0) text.resize(rng() % (text.size() + 1)); // torn write
        SCOPED_TRACE("round " + std::to_string(round) + ": " + text);
        freshWorld();
        writeSave(text);
        GameDataMgr* m = boot();
        expectSane(*m);
        // A failed ASSERT in expectSane returns only from that helper, so the loop has to check
        // for failures itself. Stopping here keeps the output to the first failing round, whose
        // text is in the trace.
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}

} // namespace
