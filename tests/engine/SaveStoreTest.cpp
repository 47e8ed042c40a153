// The typed save store: integers and lists under keys, one atomically written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Entry {
    int id = 0;
    double left = 0;
};
void to_json(nlohmann::json& j, const Entry& e) { j = {{"id", e.id}, {"left", e.left}}; }
void from_json(const nlohmann::json& j, Entry& e) {
    j.at("id").get_to(e.id);
    j.at("left").get_to(e.left);
}

using SaveStoreTest = engine::test::EngineTest;

TEST_F(SaveStoreTest, ValuesSurviveAFreshLoadAndKeepTheirKind) {
    EXPECT_EQ(SaveStore::Load("NewGameGruide"), 0);
    EXPECT_EQ(SaveStore::Load("ul3", 7), 7);
    EXPECT_FALSE(SaveStore::KeyExists("INIT"));
    SaveStore::Save("INIT", 1);
    SaveStore::Save("ul3", 0);
    SaveStore::SaveList<Entry>("PlCD", {{1, 2.5}, {4, 1e12}});
    SaveStore::SaveList<int>("nums", {3, -4});
    ASSERT_TRUE(fs::exists(dataDir() / "savestore.json")); // written at once, not at frame end
    EXPECT_FALSE(fs::exists(dataDir() / "savestore.json.tmp"));

    World::Get().Reset(); // forget the memory copy
    EXPECT_TRUE(SaveStore::KeyExists("INIT"));
    EXPECT_EQ(SaveStore::Load("INIT"), 1);
    EXPECT_TRUE(SaveStore::KeyExists("ul3"));
    EXPECT_EQ(SaveStore::Load("ul3", 7), 0);
    const auto cd = SaveStore::LoadList<Entry>("PlCD");
    ASSERT_EQ(cd.size(), 2u);
    EXPECT_EQ(cd[1].id, 4);
    EXPECT_EQ(cd[1].left, 1e12);
    EXPECT_EQ(SaveStore::LoadList<int>("nums"), (std::vector<int>{3, -4}));

    EXPECT_EQ(SaveStore::Load("PlCD", 9), 9);                              // a list read as an int
    EXPECT_EQ(SaveStore::LoadList<int>("INIT", {5}), std::vector<int>{5}); // an int read as a list
    EXPECT_EQ(SaveStore::LoadList<Entry>("nums").size(), 0u);              // not records of that kind
    EXPECT_TRUE(logged("2 element(s) of the wrong kind dropped"));
    SaveStore::DeleteKey("INIT");
    World::Get().Reset();
    EXPECT_FALSE(SaveStore::KeyExists("INIT"));
}

// One bad element drops itself, not the list; a number too large for an integer is of the wrong type.
TEST_F(SaveStoreTest, AWrongElementDropsOnlyItself) {
    std::ofstream(dataDir() / "savestore.json") << R"({"nums": {"list": [1, 1e30, "2", 2147483648, 3]},
               "cds": {"list": [{"id": 1, "left": 2}, 7, {"id": "x", "left": 1}]},
               "big": {"int": 1e30}})";
    EXPECT_EQ(SaveStore::LoadList<int>("nums"), (std::vector<int>{1, 3}));
    const auto cds = SaveStore::LoadList<Entry>("cds");
    ASSERT_EQ(cds.size(), 1u);
    EXPECT_EQ(cds[0].id, 1);
    EXPECT_EQ(SaveStore::Load("big", 5), 5);
    EXPECT_FALSE(fs::exists(dataDir() / "savestore.json.corrupt"));
}

// Inside a frame the changes wait for its end and cost one write; a failing write is said once.
TEST_F(SaveStoreTest, AFramesChangesAreWrittenOnceAtItsEnd) {
    int opens = 0;
    bool fail = false;
    AtomicFile::SetFaultInjector([&](WriteStep s) {
        if (s == WriteStep::Open && !fail) ++opens;
        return !fail;
    });
    struct Saver : Component {
        int round = 0;
        void Update() override {
            ++round;
            for (int i = 0; i < 7; ++i) SaveStore::Save("k" + std::to_string(i), 100 * round + i);
        }
    };
    GameObject::Create("saver")->AddComponent<Saver>();
    driver.step();
    EXPECT_EQ(opens, 1);
    EXPECT_NE(AtomicFile::Read(dataDir() / "savestore.json")->find("\"k6\""), std::string::npos);
    driver.step();
    EXPECT_EQ(opens, 2);
    fail = true;
    for (int i = 0; i < 5; ++i) driver.step();
    EXPECT_EQ(loggedCount("save store not written"), 1);
    fail = false;
    driver.step();
    fail = true;
    driver.step();
    EXPECT_EQ(loggedCount("save store not written"), 2); // said again after a success
    fail = false;
    driver.step();
    // A value saved again unchanged leaves the file alone.
    GameObject::Destroy(GameObject::Find("saver"));
    driver.step();
    const int written = opens;
    SaveStore::Save("k0", SaveStore::Load("k0"));
    driver.step();
    EXPECT_EQ(opens, written);
    SaveStore::Save("k0", -1);
    EXPECT_EQ(opens, written + 1); // outside a frame: at once
    AtomicFile::SetFaultInjector(nullptr);
}

TEST_F(SaveStoreTest, AFailedWriteKeepsTheOldFileAndTheValueInMemory) {
    SaveStore::Save("TwEvtSave", 1);
    const std::string before = *AtomicFile::Read(dataDir() / "savestore.json");
    AtomicFile::SetFaultInjector([](WriteStep s) { return s != WriteStep::Write; });
    SaveStore::Save("TwEvtSave", 2);
    AtomicFile::SetFaultInjector(nullptr);
    EXPECT_TRUE(logged("save store not written"));
    EXPECT_EQ(*AtomicFile::Read(dataDir() / "savestore.json"), before);
    EXPECT_EQ(SaveStore::Load("TwEvtSave"), 2);
    SaveStore::Save("other", 3); // the next write carries the earlier value too
    World::Get().Reset();
    EXPECT_EQ(SaveStore::Load("TwEvtSave"), 2);
}

// Unreadable files: tests/data/state/SaveFilesTest.cpp. An entry of unknown form drops only itself.
TEST_F(SaveStoreTest, AnEntryOfUnknownFormDropsOnlyItself) {
    std::ofstream(dataDir() / "savestore.json") << R"({"a": {"int": "x"}, "b": {"int": 4}, "c": {"list": 1}})";
    EXPECT_EQ(SaveStore::Load("a", 6), 6);
    EXPECT_EQ(SaveStore::Load("b"), 4);
    EXPECT_FALSE(SaveStore::KeyExists("c"));
    EXPECT_EQ(loggedCount("of unknown form dropped"), 2);
    EXPECT_FALSE(fs::exists(dataDir() / "savestore.json.corrupt"));
}

} // namespace

namespace {

// Lists of lists, `depth` deep around one 0.
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + "0" + std::string(static_cast<size_t>(depth), ']'); }

} // namespace

// A store of deeply nested lists (the deepest a start reads) written back after a change is read
// again by the next start: it is written compactly, not indented 60 times larger than read.
TEST_F(SaveStoreTest, AStoreOfDeepListsReadsBackAfterItIsWritten) {
    std::string list = "[";
    for (int i = 0; i < 1000; ++i) list += (i ? "," : "") + nested(engine::kMaxJsonDepth - 3);
    list += "]";
    std::ofstream(dataDir() / "savestore.json") << R"({"deep": {"list": )" << list << "}}";
    ASSERT_TRUE(SaveStore::KeyExists("deep"));
    SaveStore::Save("changed", 1); // written back whole
    EXPECT_LT(fs::file_size(dataDir() / "savestore.json"), AtomicFile::kMaxReadBytes);

    World::Get().Reset();
    EXPECT_EQ(SaveStore::Load("changed"), 1);
    EXPECT_EQ(SaveStore::LoadList<nlohmann::json>("deep").size(), 1000u);
    EXPECT_FALSE(fs::exists(dataDir() / "savestore.json.corrupt"));
}
