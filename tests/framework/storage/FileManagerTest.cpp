// File and folder operations in a temporary folder, missing paths included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/storage/FileManager.h"

namespace fs = std::filesystem;
using prison::Tools::FileManager;
using prison::Tools::TextEncoding;
using Strings = std::vector<std::string>;

namespace {

// Runs a file helper against real files in a temporary folder that is made for each test and
// removed after it. Tests write through the helper and read back either through it or as raw
// bytes, which separates what is on disk from what the reader makes of it. The shared pattern is
// that missing paths give an empty or false result without an exception, and that writers create
// the folders they need.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep parallel runs apart.
        root = fs::temp_directory_path() / ("prison-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder of the same name, as process numbers are used
        // again.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // The overloads that take an error code don't throw, so a failed clean-up can't hide the
        // test's own result.
        std::error_code error;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root, error);
    }
    std::string At(const std::string& relative) const { return (root / relative).string(); }
    std::string Raw(const std::string& relative) const {
        // Binary and without the helper, so byte-order marks and line ends appear as stored.
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    FileManager& files = FileManager::Instance();
    fs::path root;
};

} // namespace

TEST_F(FileManagerTest, WritersCreateTheFolderAndReadersReadBack) {
    ASSERT_TRUE(files.SaveFile(At("a/b/text.txt"), "héllo\nworld", true));
    EXPECT_EQ(files.ReadFileText(At("a/b/text.txt"), true), "héllo\nworld");
    // Eleven characters but twelve bytes, because é takes two in UTF-8.
    EXPECT_EQ(files.GetFileSize(At("a/b/text.txt")), 12);
    EXPECT_EQ(Raw("a/b/text.txt").substr(0, 2), "h\xC3"); // no byte-order mark

    ASSERT_TRUE(files.SaveAllLines(At("lines.txt"), {"one", "", "three"}));
    ASSERT_TRUE(files.SaveLine(At("lines.txt"), "four"));
    // Every saved line ends with a line feed, which lets SaveLine append "four" without joining it
    // to "three".
    EXPECT_EQ(Raw("lines.txt"), "one\n\nthree\nfour\n");
    EXPECT_EQ(files.ReadAllLines(At("lines.txt")), (Strings{"one", "", "three", "four"}));

    // Mixes all three line ends. The pair counts as one break, and the final line feed adds no
    // empty line.
    ASSERT_TRUE(files.SaveFile(At("crlf.txt"), "a\r\nb\rc\n", false));
    EXPECT_EQ(files.ReadAllLines(At("crlf.txt")), (Strings{"a", "b", "c"}));

    ASSERT_TRUE(files.SaveBytes(At("bin/data.bin"), {0, 255, 10}));
    EXPECT_EQ(files.ReadFileBytes(At("bin/data.bin")), (std::vector<uint8_t>{0, 255, 10}));
}

TEST_F(FileManagerTest, EncodingsRoundTrip) {
    // The emoji lies beyond 16 bits and needs two units in UTF-16, so a conversion unit by unit
    // would break it.
    const std::string text = "有操作 😀";
    ASSERT_TRUE(files.SaveFileByCode(At("le.txt"), text, TextEncoding::Utf16LE));
    // The mark FF FE, then the first character, 0x6709, with its low byte first.
    EXPECT_EQ(Raw("le.txt").substr(0, 4), std::string("\xFF\xFE\x09\x67", 4));
    ASSERT_TRUE(files.SaveFileByCode(At("be.txt"), text, TextEncoding::Utf16BE));
    ASSERT_TRUE(files.SaveFileByCode(At("bom.txt"), text, TextEncoding::Utf8Bom));
    EXPECT_EQ(Raw("bom.txt").substr(0, 3), "\xEF\xBB\xBF");
    for (const char* name : {"le.txt", "be.txt", "bom.txt"}) {
        // The reader isn't told the encoding: it has to recognise it by the mark and strip that
        // from the text.
        EXPECT_EQ(files.ReadFileText(At(name), true), text) << name;
        EXPECT_EQ(files.ReadAllLines(At(name)), (Strings{text})) << name;
    }
}

TEST_F(FileManagerTest, MissingPathsAreQuiet) {
    EXPECT_FALSE(files.ReadAllLines(At("none.txt")));
    // Text and size have no separate sign for a missing file, so callers can't tell it from an
    // empty one without IsFileExists.
    EXPECT_EQ(files.ReadFileText(At("none.txt"), true), "");
    EXPECT_FALSE(files.ReadFileBytes(At("none.txt")));
    EXPECT_EQ(files.GetFileSize(At("none.txt")), 0);
    EXPECT_FALSE(files.IsFileExists(At("none.txt")));
    EXPECT_FALSE(files.IsDirectoryExists(At("none")));
    EXPECT_FALSE(files.GetAllFiles(At("none"), ""));
    EXPECT_FALSE(files.GetSubFolders(At("none")));
    EXPECT_FALSE(files.DelFile(At("none.txt")));
    EXPECT_FALSE(files.DelDir(At("none")));
    EXPECT_FALSE(files.DelFolder(At("none")));
    EXPECT_FALSE(files.CopyFile(At("none.txt"), At("copy.txt")));
    EXPECT_FALSE(files.MoveFile(At("none.txt"), At("moved.txt")));
    EXPECT_FALSE(files.MoveFolder(At("none"), At("moved")));
    // A failed copy or move must not leave an empty target or a new folder behind.
    EXPECT_FALSE(fs::exists(root / "copy.txt"));
    EXPECT_FALSE(fs::exists(root / "moved"));
    EXPECT_TRUE(files.SaveFile(At("dir"), "x", true));
    EXPECT_FALSE(files.IsDirectoryExists(At("dir"))); // a file is not a folder
    EXPECT_FALSE(files.GetSubFiles(At("dir"), ""));
}

TEST_F(FileManagerTest, Listing) {
    // Covers mixed case, a name without extension and two levels of folders.
    for (const char* name : {"a.txt", "b.JSON", "c", "sub/d.TXT", "sub/deep/e.json", "sub/deep/f.png"})
        ASSERT_TRUE(files.SaveFile(At(name), "x", true));
    auto names = [&](std::initializer_list<const char*> relative) {
        Strings list;
        for (const char* r : relative) list.push_back(At(r));
        return list;
    };
    // The recursive lists ignore case in the extension: ".txt" also finds d.TXT. An empty
    // extension means no filter.
    EXPECT_EQ(files.GetAllFiles(At(""), ".txt"), names({"a.txt", "sub/d.TXT"}));
    EXPECT_EQ(files.GetAllFiles(At(""), ""),
              names({"a.txt", "b.JSON", "c", "sub/d.TXT", "sub/deep/e.json", "sub/deep/f.png"}));
    EXPECT_EQ(files.GetAllFilesExcept(At(""), ".JSON"), names({"a.txt", "c", "sub/d.TXT", "sub/deep/f.png"}));
    EXPECT_EQ(files.GetAllFilesIncludeList(At(""), {".json", ".PNG"}),
              names({"b.JSON", "sub/deep/e.json", "sub/deep/f.png"}));
    EXPECT_EQ(files.GetAllFilesExceptList(At(""), {".json", ".txt"}), names({"c", "sub/deep/f.png"}));
    // Only direct children, so "sub/deep" is absent.
    EXPECT_EQ(files.GetSubFolders(At("")), names({"sub"}));
    EXPECT_EQ(files.GetSubFiles(At(""), ".JSON"), names({"b.JSON"}));
    // Unlike the recursive lists, this one compares case exactly. The folder exists, so the result
    // is an empty list and not the missing value.
    EXPECT_EQ(files.GetSubFiles(At(""), ".json"), Strings{});
    EXPECT_EQ(files.GetSubFilesExcept(At(""), ".txt"), names({"b.JSON", "c"}));
}

TEST_F(FileManagerTest, DeletingCopyingAndMoving) {
    ASSERT_TRUE(files.SaveFile(At("tree/x.txt"), "x", true));
    ASSERT_TRUE(files.SaveFile(At("tree/sub/y.txt"), "y", true));
    // Leaves the file read-only; DelDir must still be able to remove the tree at the end.
    fs::permissions(root / "tree/sub/y.txt", fs::perms::owner_read, fs::perm_options::replace);

    EXPECT_TRUE(files.CopyFile(At("tree/x.txt"), At("copies/deep/x.txt")));
    EXPECT_EQ(files.ReadFileText(At("copies/deep/x.txt"), true), "x");
    ASSERT_TRUE(files.SaveFile(At("copies/deep/x.txt"), "old", true));
    // An existing target is overwritten: "old" becomes "x" again.
    EXPECT_TRUE(files.CopyFile(At("tree/x.txt"), At("copies/deep/x.txt")));
    EXPECT_EQ(files.ReadFileText(At("copies/deep/x.txt"), true), "x");

    EXPECT_TRUE(files.MoveFile(At("copies/deep/x.txt"), At("copies/moved.txt")));
    EXPECT_FALSE(files.IsFileExists(At("copies/deep/x.txt")));
    EXPECT_TRUE(files.IsFileExists(At("copies/moved.txt")));

    // The parent "elsewhere" doesn't exist yet and is created by the move.
    EXPECT_TRUE(files.MoveFolder(At("copies"), At("elsewhere/copies")));
    EXPECT_TRUE(files.IsFileExists(At("elsewhere/copies/moved.txt")));
    EXPECT_FALSE(files.IsDirectoryExists(At("copies")));

    ASSERT_TRUE(files.SaveFile(At("busy/keep.txt"), "k", true));
    EXPECT_FALSE(files.MoveFolder(At("elsewhere"), At("busy"))); // never over existing contents
    EXPECT_TRUE(files.IsFileExists(At("busy/keep.txt")));
    // A refused move leaves the source where it was.
    EXPECT_TRUE(files.IsDirectoryExists(At("elsewhere")));

    EXPECT_TRUE(files.DelDir(At("tree")));
    EXPECT_FALSE(fs::exists(root / "tree"));
    EXPECT_TRUE(files.DelFolder(At("elsewhere")));
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
    EXPECT_TRUE(files.DelFile(At("busy/keep.txt")));
    EXPECT_FALSE(fs::exists(root / "busy/keep.txt"));

    // Creates the whole chain of folders, here two levels.
    files.CheckDirection(At("made/here"));
    EXPECT_TRUE(files.IsDirectoryExists(At("made/here")));
}
