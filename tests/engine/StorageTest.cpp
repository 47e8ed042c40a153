// The preferences store and atomic file writes.
#include <gtest/gtest.h>

#include <fstream>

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

TEST_F(StorageTest, UnreadablePreferencesAreKeptAside) {
    std::ofstream(dataDir() / "prefs.json") << "{ torn";
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.json.corrupt"));
    EXPECT_TRUE(logged("kept aside"));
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
    AtomicFile::SetFaultInjector(nullptr);
    EXPECT_TRUE(AtomicFile::Write(file, "new"));
    EXPECT_EQ(*AtomicFile::Read(file), "new");
    EXPECT_FALSE(AtomicFile::Read(dataDir() / "missing").has_value());
}

} // namespace
