// Every file the game saves, one table: round trip, unreadable files kept aside, failed writes keep the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "data/economy/EconomyFixture.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"
#include "engine/World.h"

namespace prison::testing {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public EconomyTest {
public:
    // The table below drives the scene through these.
    using EconomyTest::BuildUpTo;
    using EconomyTest::gd;
    using EconomyTest::MakeScene;
    using EconomyTest::pl;
    using GameTest::dataDir;

    // A new world on the same folder: what is in memory is gone, the files stay.
    void Fresh() {
        ResetProcessState();
        engine::Debug::ClearCaptured();
        engine::Application::SetPersistentDataPath(dataDir().string());
    }
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// One saved file: how a state `v` (a small number) is saved, and how a fresh world reads it back.
struct SavedFile {
    const char* name;
    const char* folder; // below the persistent-data folder
    std::function<void(SaveFilesTest&, int v)> save;
    std::function<bool(SaveFilesTest&, int v)> loaded; // the state v came back
    std::function<bool(SaveFilesTest&)> fresh;         // nothing came back: the store's defaults
};

const SavedFile kFiles[] = {
    {"gamedata.json", "GameData",
     [](SaveFilesTest& t, int v) {
         t.MakeScene(false);
         t.gd->data.ceilLv = v;
         t.gd->SaveGamedataFile();
     },
     [](SaveFilesTest& t, int v) {
         t.MakeScene(false);
         return t.gd->data.ceilLv == v && t.gd->GetNumOfGates() == 1;
     },
     [](SaveFilesTest& t) {
         t.MakeScene(false);
         return t.gd->data.ceilLv == 0 && t.gd->data.taskCursor == 3;
     }},
    {"pldata.json", "GameData",
     [](SaveFilesTest& t, int v) {
         t.MakeScene();
         t.BuildUpTo(v);
         t.pl->SavePldataFile();
     },
     [](SaveFilesTest& t, int v) {
         t.MakeScene(false);
         return t.pl->data.m_productLineDic.Count() == v + 1;
     },
     [](SaveFilesTest& t) {
         t.MakeScene(false);
         return t.pl->data == PLData::NewRecord();
     }},
    {"savestore.json", "", [](SaveFilesTest&, int v) { engine::SaveStore::Save("NewGameGUI", v); },
     [](SaveFilesTest&, int v) { return engine::SaveStore::Load("NewGameGUI", -1) == v; },
     [](SaveFilesTest&) { return !engine::SaveStore::KeyExists("NewGameGUI"); }},
    {"prefs.json", "",
     [](SaveFilesTest&, int v) {
         engine::PlayerPrefs::SetInt("AllowanceTimes", v);
         engine::PlayerPrefs::Save();
     },
     [](SaveFilesTest&, int v) { return engine::PlayerPrefs::GetInt("AllowanceTimes", -1) == v; },
     [](SaveFilesTest&) { return !engine::PlayerPrefs::HasKey("AllowanceTimes"); }},
};

fs::path fileOf(const SaveFilesTest& t, const SavedFile& f) {
    return *f.folder ? t.dataDir() / f.folder / f.name : t.dataDir() / f.name;
}

TEST_F(SaveFilesTest, ASavedStateReadsBackAndASecondSaveReplacesTheFirst) {
    for (const SavedFile& f : kFiles) {
        SCOPED_TRACE(f.name);
        const fs::path file = fileOf(*this, f);
        Fresh();
        f.save(*this, 1);
        Fresh();
        f.save(*this, 2);
        Fresh();
        EXPECT_TRUE(f.loaded(*this, 2));
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        EXPECT_FALSE(logged("kept aside"));
    }
}

// The shared rule of every store: a file that cannot be read is moved to "<name>.corrupt", the
// store starts from its defaults, and the next save leaves the kept copy alone.
TEST_F(SaveFilesTest, AnUnreadableFileIsKeptAsideAndTheNextSaveStartsAfresh) {
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    const struct {
        const char* what;
        std::string text;
    } spoils[] = {
        {"torn", R"({"a": [1, 2)"},
        {"empty", ""},
        {"not JSON", "\x00\xff garbage"},
        {"not an object", "[1, 2, 3]"},
        {"nested 70,000 deep", "{\"a\": " + deep + "}"},
        {"nested just past the limit",
         "{\"a\": " + std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']') + "}"},
        {"too large", "{\"pad\": \"" + std::string(9 << 20, 'x') + "\"}"},
    };
    for (const SavedFile& f : kFiles) {
        const fs::path file = fileOf(*this, f);
        const std::string aside = file.string() + ".corrupt";
        for (const auto& spoil : spoils) {
            SCOPED_TRACE(std::string(f.name) + ": " + spoil.what);
            Fresh();
            fs::remove(aside);
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << spoil.text;
            EXPECT_TRUE(f.fresh(*this));
            EXPECT_EQ(loggedCount("kept aside as " + std::string(f.name) + ".corrupt"), 1);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_TRUE(Read(aside) == spoil.text);
            f.save(*this, 1);
            Fresh();
            EXPECT_TRUE(f.loaded(*this, 1));
            EXPECT_TRUE(Read(aside) == spoil.text) << "the next save destroyed the kept copy";
        }
        // Not a regular file: never opened (a FIFO would block the start for ever), kept aside too.
        SCOPED_TRACE(std::string(f.name) + ": a FIFO");
        Fresh();
        fs::remove(aside);
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        EXPECT_TRUE(f.fresh(*this));
        EXPECT_TRUE(fs::is_fifo(aside));
    }
}

TEST_F(SaveFilesTest, AFailedWriteAtAnyStepKeepsTheOldFileWhole) {
    for (const SavedFile& f : kFiles) {
        const fs::path file = fileOf(*this, f);
        for (engine::WriteStep failing :
             {engine::WriteStep::Open, engine::WriteStep::Write, engine::WriteStep::Flush, engine::WriteStep::Rename}) {
            SCOPED_TRACE(std::string(f.name) + ": step " + std::to_string(static_cast<int>(failing)));
            Fresh();
            f.save(*this, 1);
            const std::string before = Read(file);
            Fresh();
            engine::AtomicFile::SetFaultInjector([failing](engine::WriteStep s) { return s != failing; });
            f.save(*this, 2);
            engine::AtomicFile::SetFaultInjector(nullptr);
            EXPECT_TRUE(logged("not written") || logged("not saved"));
            EXPECT_EQ(Read(file), before);
            EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
            const auto failingPaths = engine::AtomicFile::FailingPaths();
            EXPECT_NE(std::find(failingPaths.begin(), failingPaths.end(), file.string()), failingPaths.end());
            Fresh();
            EXPECT_TRUE(f.loaded(*this, 1));
        }
        // A later good save ends the failing state.
        Fresh();
        f.save(*this, 2);
        const auto failingPaths = engine::AtomicFile::FailingPaths();
        EXPECT_EQ(std::find(failingPaths.begin(), failingPaths.end(), file.string()), failingPaths.end());
    }
}

} // namespace
} // namespace prison::testing
