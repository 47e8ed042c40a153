// The preferences store and atomic file writes.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using StorageTest = engine::test::EngineTest;

TEST_F(StorageTest, PreferencesPersistAcrossAFreshLoad) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 5), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    PlayerPrefs::SetInt("n", 3);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "文字");
    EXPECT_EQ(PlayerPrefs::GetString("n", "wrong type"), "wrong type");
    driver.step(); // written at the end of the frame
    ASSERT_TRUE(std::filesystem::exists(dataDir() / "prefs.json"));
    World::Get().Reset(); // forget the memory copy; the folder setting stays
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "文字");
    PlayerPrefs::DeleteKey("n");
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
}

// A reader that keeps a value while the revision stays must see every change that reads differently.
TEST_F(StorageTest, TheRevisionMovesOnWhenAValueMayReadDifferently) {
    uint64_t last = PlayerPrefs::Revision();
    auto moved = [&] {
        const uint64_t now = PlayerPrefs::Revision();
        const bool m = now != last;
        last = now;
        return m;
    };
    PlayerPrefs::SetInt("n", 3);
    EXPECT_TRUE(moved());
    PlayerPrefs::SetInt("n", 3); // the same value
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
    EXPECT_FALSE(moved());
    PlayerPrefs::SetFloat("n", 3.0f); // another type
    EXPECT_TRUE(moved());
    PlayerPrefs::DeleteKey("absent");
    EXPECT_FALSE(moved());
    PlayerPrefs::DeleteKey("n");
    EXPECT_TRUE(moved());
    PlayerPrefs::SetString("s", "x");
    EXPECT_TRUE(moved());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(moved());
    PlayerPrefs::SetInt("n", 5);
    driver.step();
    EXPECT_TRUE(moved());
    World::Get().Reset(); // a new world loads the store again
    EXPECT_TRUE(moved());
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    EXPECT_FALSE(moved());
}

TEST_F(StorageTest, StoredValuesOutOfRangeReadAsAbsent) {
    std::ofstream(dataDir() / "prefs.json") << R"({"big": {"int": 4294967297}, "low": {"int": -2147483649},
        "huge": {"float": 1e300}, "tiny": {"float": 1e-700}, "ok": {"int": 7}, "f": {"float": 0.5}})";
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_EQ(PlayerPrefs::GetInt("low", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge", 3.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 3.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(loggedCount("read as absent"), 3);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "prefs.json.corrupt"));
}

// A file that parses but holds nothing usable would be overwritten by the first write: kept aside.
TEST_F(StorageTest, PreferencesWithNoUsableEntryAreKeptAside) {
    const std::string text = R"({"UserGuideComplete": {"int": "1"}, "YESgoon": {"string": 1}, "x": 5})";
    std::ofstream(dataDir() / "prefs.json") << text;
    EXPECT_FALSE(PlayerPrefs::HasKey("UserGuideComplete"));
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(*AtomicFile::Read(dataDir() / "prefs.json.corrupt"), text);
    std::ofstream(dataDir() / "prefs.json") << "{}"; // empty is not damaged
    World::Get().Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    EXPECT_EQ(*AtomicFile::Read(dataDir() / "prefs.json.corrupt"), text);
}

// A frame's changes are one write; focus loss and quit write at once; a failing write is said once.
TEST_F(StorageTest, PreferencesAreWrittenOncePerFrameAndAtFocusLoss) {
    int opens = 0;
    bool fail = false;
    const auto injectFaults = [&] {
        AtomicFile::SetFaultInjector([&](WriteStep s) {
            if (s == WriteStep::Open && !fail) ++opens;
            return !fail;
        });
    };
    injectFaults();
    for (int i = 0; i < 7; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
    driver.step();
    EXPECT_EQ(opens, 1);
    driver.step();
    EXPECT_EQ(opens, 1); // nothing changed
    // Setting what a key already holds, of the same kind, changes nothing either; another kind does.
    PlayerPrefs::SetInt("k3", 3);
    driver.step();
    EXPECT_EQ(opens, 1);
    PlayerPrefs::SetFloat("k3", 3.0f);
    driver.step();
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("k3"), 3.0f);
    PlayerPrefs::SetString("lastFocusTime", "1767225600");
    Application::SendFocus(false);
    EXPECT_EQ(opens, 3);
    PlayerPrefs::SetInt("q", 1);
    Application::Quit();
    EXPECT_EQ(opens, 4);
    World::Get().Reset();
    EXPECT_EQ(PlayerPrefs::GetString("lastFocusTime"), "1767225600");
    EXPECT_EQ(PlayerPrefs::GetInt("q"), 1);

    injectFaults(); // a reset puts the injector back to none
    fail = true;
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt("n", i);
        driver.step();
    }
    EXPECT_EQ(loggedCount("preferences not saved"), 1);
    fail = false;
    driver.step();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
    World::Get().Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 4); // written once the folder took it again
}

TEST_F(StorageTest, AFailedStepLeavesTheOldFileWhole) {
    const auto file = dataDir() / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old contents"));
    for (WriteStep failing : {WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        AtomicFile::SetFaultInjector([failing](WriteStep s) { return s != failing; });
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(file, "new contents that are longer", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(*AtomicFile::Read(file), "old contents");
        EXPECT_FALSE(std::filesystem::exists(dataDir() / "save.json.tmp"));
    }
    // The folder is flushed after the rename, so that the new name survives a power cut.
    std::vector<WriteStep> steps;
    AtomicFile::SetFaultInjector([&](WriteStep s) {
        steps.push_back(s);
        return true;
    });
    EXPECT_TRUE(AtomicFile::Write(file, "new"));
    EXPECT_EQ(steps, (std::vector<WriteStep>{WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Rename,
                                             WriteStep::FolderFlush}));
    AtomicFile::SetFaultInjector([](WriteStep s) { return s != WriteStep::FolderFlush; });
    EXPECT_TRUE(AtomicFile::Write(file, "newer")); // done, with a warning
    EXPECT_TRUE(logged("not flushed"));
    AtomicFile::SetFaultInjector(nullptr);
    EXPECT_EQ(*AtomicFile::Read(file), "newer");
    EXPECT_FALSE(AtomicFile::Read(dataDir() / "missing").has_value());
}

// Writing what the file holds already takes no step (no flush to wait for); any other bytes, a
// prefix or a longer text included, are written as ever.
TEST_F(StorageTest, WritingTheBytesTheFileHoldsTakesNoStep) {
    const auto file = dataDir() / "same.json";
    ASSERT_TRUE(AtomicFile::Write(file, "contents"));
    std::vector<WriteStep> steps;
    AtomicFile::SetFaultInjector([&](WriteStep s) {
        steps.push_back(s);
        return s != WriteStep::Open; // a write that is attempted fails
    });
    EXPECT_TRUE(AtomicFile::Write(file, "contents"));
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(AtomicFile::FailingPaths().empty());
    for (const char* other : {"content", "contents!", "CONTENTS", ""}) {
        SCOPED_TRACE(other);
        steps.clear();
        EXPECT_FALSE(AtomicFile::Write(file, other));
        EXPECT_EQ(steps, std::vector<WriteStep>{WriteStep::Open});
    }
    EXPECT_EQ(*AtomicFile::Read(file), "contents");
    EXPECT_FALSE(AtomicFile::Write(dataDir() / "new.json", "")); // a missing file is written, even empty
}

} // namespace
