// Name parts of paths.
#include <gtest/gtest.h>

#include "framework/storage/FilePathHelper.h"

using prison::Tools::FilePathHelper;

TEST(FilePathHelper, NameParts) {
    EXPECT_EQ(FilePathHelper::GetPackName("Res\\Packs\\Ui"), "Ui");
    EXPECT_FALSE(FilePathHelper::GetPackName("Res\\Item.csv"));
    // The name ends at the first dot, so Item.v2.csv gives Item, whereas the extension below
    // starts after the last dot.
    EXPECT_EQ(FilePathHelper::GetTableName("Data\\Item.v2.csv"), "Item");
    EXPECT_FALSE(FilePathHelper::GetTableName("Data\\Item"));
    EXPECT_EQ(FilePathHelper::GetFileName("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(FilePathHelper::GetFileName("a/b/c.txt"), "c.txt");
    // A separator and some text after it are both needed: a bare c.txt and a/ each give no value.
    EXPECT_FALSE(FilePathHelper::GetFileName("c.txt"));
    EXPECT_FALSE(FilePathHelper::GetFileName("a/"));
    EXPECT_EQ(FilePathHelper::GetExName("a.d/b/c.tar.gz"), "gz");
    EXPECT_FALSE(FilePathHelper::GetExName("a.d/b/README"));
    EXPECT_EQ(FilePathHelper::RemoveExName("a/b.c.d"), "a/b");
    EXPECT_EQ(FilePathHelper::RemoveExName("a/b"), "a/b");
    // An empty path gives no value even from RemoveExName, which hands a path without an extension
    // back unchanged.
    for (auto f : {FilePathHelper::GetPackName, FilePathHelper::GetTableName, FilePathHelper::GetFileName,
                   FilePathHelper::GetExName, FilePathHelper::RemoveExName})
        EXPECT_FALSE(f(""));
}
