// The typed save store: integers and lists under keys, one atomically written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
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
    EXPECT_TRUE(logged("unreadable, default used"));
    SaveStore::DeleteKey("INIT");
    World::Get().Reset();
    EXPECT_FALSE(SaveStore::KeyExists("INIT"));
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
    SaveStore::Save("other", 3); // the next save carries the earlier value too
    World::Get().Reset();
    EXPECT_EQ(SaveStore::Load("TwEvtSave"), 2);
}

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAside) {
    for (const char* text : {"{ torn", "[]", R"({"a": {"int": "x"}, "b": {"int": 4}})"}) {
        SCOPED_TRACE(text);
        World::Get().Reset();
        fs::remove(dataDir() / "savestore.json.corrupt");
        std::ofstream(dataDir() / "savestore.json") << text;
        EXPECT_EQ(SaveStore::Load("a", 6), 6);
        const bool whole = std::string(text).find("\"b\"") != std::string::npos;
        EXPECT_EQ(SaveStore::Load("b"), whole ? 4 : 0); // a bad entry drops only itself
        EXPECT_EQ(fs::exists(dataDir() / "savestore.json.corrupt"), !whole);
    }
}

} // namespace
