// String helpers: regular expressions, placeholders, splitting, versions, UTF-8, UTF-16 sums and trim.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/text/StringTools.h"

using prison::Tools::StringTools;
using Strings = std::vector<std::string>;

// Exercises stateless text helpers, each test on its own input, with no fixture or game world.
// Many helpers return an optional, and the tests keep two outcomes apart: no value, for empty
// input, a bad pattern or no match, and an empty string, which is a real result. The later tests
// cover version comparison and the path from UTF-8 bytes to code points and UTF-16 units.
TEST(StringTools, EmptyInputsGiveNoValue) {
    EXPECT_FALSE(StringTools::ChangePathFormat(""));
    EXPECT_FALSE(StringTools::GetFirstMatch("", "a"));
    EXPECT_FALSE(StringTools::GetFirstMatch("a", ""));
    EXPECT_FALSE(StringTools::GetAllMatchs("", "a"));
    EXPECT_FALSE(StringTools::Format("", {"x"}));
    EXPECT_FALSE(StringTools::Split("a,b", ""));
    EXPECT_FALSE(StringTools::SplitStr("", ','));
    // An empty replacement counts as empty input, so Replace cannot be used to delete matches.
    EXPECT_FALSE(StringTools::Replace("abc", "b", ""));
    EXPECT_FALSE(StringTools::RemoveReturn(""));
    EXPECT_FALSE(StringTools::String2Unicodes(""));
    EXPECT_EQ(&StringTools::Instance(), &StringTools::Instance());
}

TEST(StringTools, RegularExpressions) {
    EXPECT_EQ(StringTools::ChangePathFormat("a\\b\\c.txt"), "a/b/c.txt");
    EXPECT_EQ(StringTools::GetFirstMatch("lv12 lv3", R"(\d+)"), "12");
    EXPECT_FALSE(StringTools::GetFirstMatch("none", R"(\d+)"));
    EXPECT_EQ(StringTools::GetAllMatchs("lv12 lv3", R"(\d+)"), (Strings{"12", "3"}));
    EXPECT_EQ(StringTools::GetAllMatchs2("lv12 lv3", R"(lv)"), (Strings{"lv", "lv"}));
    EXPECT_FALSE(StringTools::GetAllMatchs("none", R"(\d+)"));
    // The text ends with a separator, so the last piece is empty and is kept.
    EXPECT_EQ(StringTools::Split("a1b22c3", R"(\d+)"), (Strings{"a", "b", "c", ""}));
    EXPECT_EQ(StringTools::Split2("a, b,c", R"(,\s*)"), (Strings{"a", "b", "c"}));
    // $1 stands for the first captured group, so each run of digits is put back inside the
    // brackets.
    EXPECT_EQ(StringTools::Replace("a1b22", R"((\d+))", "<$1>"), "a<1>b<22>");
}

TEST(StringTools, InvalidPatternGivesNoValueAndLogs) {
    // This test has no fixture, so it starts and stops the log capture itself. Clearing it makes
    // the count exactly one message for each of the two bad patterns.
    engine::Debug::StartCapture();
    engine::Debug::ClearCaptured();
    EXPECT_FALSE(StringTools::GetFirstMatch("abc", "(("));
    EXPECT_FALSE(StringTools::Split("abc", "[z"));
    EXPECT_EQ(engine::Debug::CountContaining("invalid pattern"), 2);
    engine::Debug::StopCapture();
}

// The number of placeholders in the text sets how many indexes are tried, counting from 0.
// Numbering therefore has to start at {0} without gaps, or the higher ones stay unfilled.
TEST(StringTools, FormatReplacesNumberedPlaceholders) {
    struct Case {
        const char* text;
        Strings arguments;
        const char* expected;
    } cases[] = {
        {"{0} has {1}$", {"Tom", "5"}, "Tom has 5$"},
        {"{0}{0}", {"ab"}, "abab"},           // two placeholders, one argument: both {0} filled
        {"{1} only", {"a", "b"}, "{1} only"}, // one placeholder: only i = 0 is tried
        {"{0} and {1}", {"x"}, "x and {1}"},  // too few arguments
        {"no marks", {"x"}, "no marks"},
        {"{a} {0}", {"x"}, "{a} x"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringTools::Format(c.text, c.arguments), c.expected) << c.text;
}

TEST(StringTools, SplitStrKeepsEmptyPieces) {
    // Three commas always make four pieces, including the empty one after the last comma.
    EXPECT_EQ(StringTools::SplitStr("1,,2,", ','), (Strings{"1", "", "2", ""}));
    EXPECT_EQ(StringTools::SplitStr("solo", ','), (Strings{"solo"}));
}

TEST(StringTools, RemoveReturnDropsEveryLineBreak) {
    EXPECT_EQ(StringTools::RemoveReturn("a\r\nb\rc\nd"), "abcd");
    // A text of nothing but line breaks gives an empty string, unlike empty input, which gives no
    // value.
    EXPECT_EQ(StringTools::RemoveReturn("\n"), "");
}

TEST(StringTools, VersionComparison) {
    struct Case {
        const char* remote;
        const char* local;
        bool update;
    } cases[] = {
        {"1.0.1", "", true},    {"1.0.1", "1.0.0", true}, {"1.0.0", "1.0.1", false}, {"1.2", "1.2.0", false},
        {"1.2.1", "1.2", true}, {"2.0", "1.9.9", true},   {"1.10", "1.9", true},     {"1.0", "1.0", false},
        {"1.x", "1.0", false},  {"", "0.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringTools::isNeedUpdata(c.remote, c.local), c.update) << c.remote << " vs " << c.local;
    EXPECT_EQ(StringTools::GetValue({"4", "7"}, 1), 7);
    // Reading past the last part gives 0, which is what lets versions of different lengths
    // compare.
    EXPECT_EQ(StringTools::GetValue({"4", "7"}, 2), 0);
}

TEST(StringTools, ExtensionParts) {
    // The last dot decides, so the dot in the folder name and the one before "tar" are passed
    // over.
    EXPECT_EQ(StringTools::GetExName("dir.v2/file.tar.gz"), "gz");
    EXPECT_EQ(StringTools::GetExName("README"), "");
    EXPECT_EQ(StringTools::RemoveExName("dir/file.tar.gz"), "dir/file.tar");
    EXPECT_EQ(StringTools::RemoveExName("README"), "README");
}

TEST(StringTools, UnicodeSums) {
    EXPECT_EQ(StringTools::String2Unicode("A"), 0x41);
    EXPECT_EQ(StringTools::String2Unicode("有"), 0x6709);
    // The UTF-16 bytes are summed lowest first: 0x41 + (0x42 << 16) = 0x00420041.
    EXPECT_EQ(StringTools::String2Unicode("AB"), 0x00420041);
    EXPECT_EQ(StringTools::String2Unicode("ABC"), 0x00420041); // bytes past the fourth wrap away
    EXPECT_EQ(StringTools::String2Unicode("\xFF"), 0xFFFD);    // malformed UTF-8 reads as U+FFFD
    EXPECT_EQ(StringTools::String2Unicodes("A有"), (std::vector<int32_t>{0x41, 0x6709}));
    // One entry per character: the pair D83D, DE00 becomes 0xDE00D83D, which is negative as an
    // int32_t, hence the cast.
    EXPECT_EQ(StringTools::String2Unicodes("😀"), (std::vector<int32_t>{static_cast<int32_t>(0xDE00D83Du)}));
}

TEST(StringTools, IsNumber) {
    // Digits are required before the point but not after it, and length is not limited, so a true
    // result does not mean that the number fits an integer type.
    for (const char* yes : {"0", "-12", "3.", "0.50", "123456789012345678901234567890"})
        EXPECT_TRUE(StringTools::IsNumber(yes)) << yes;
    for (const char* no : {"", "-", ".5", "1.2.3", "+1", "1e3", " 1", "12a"})
        EXPECT_FALSE(StringTools::IsNumber(no)) << no;
}

TEST(StringTools, Utf8RoundTripsAndReadsMalformedBytesAsReplacement) {
    const struct {
        const char* bytes;
        std::u32string points;
    } cases[] = {
        {"A有😀", U"A有😀"},
        {"", U""},
        {"\xFF", U"\uFFFD"},
        {"a\xE6\x9C", U"a\uFFFD\uFFFD"},                   // a sequence cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    // Each malformed byte becomes its own U+FFFD, so the three bytes of the encoded surrogate give
    // three.
    for (const auto& c : cases) EXPECT_EQ(StringTools::DecodeUtf8(c.bytes), c.points) << c.bytes;
    std::string out;
    // These four characters take one, two, three and four bytes, covering every UTF-8 length.
    for (char32_t p : std::u32string(U"A¢有😀")) StringTools::AppendUtf8(p, out);
    EXPECT_EQ(out, "A¢有😀");
    std::u16string units;
    StringTools::AppendUtf16(U'😀', units);
    EXPECT_EQ(units, u"😀");
}

TEST(StringTools, TrimDropsOnlyTheNamedBlanksAtEitherEnd) {
    EXPECT_EQ(StringTools::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(StringTools::Trim(" \t "), "");
    EXPECT_EQ(StringTools::Trim(""), "");
    // The second argument replaces the default blanks. With \r and \n not named, trimming stops at
    // once at both ends and the inner spaces stay.
    EXPECT_EQ(StringTools::Trim("\r x \n", " \t"), "\r x \n");
    EXPECT_EQ(StringTools::Trim("\t 7 ", " \t"), "7");
}
