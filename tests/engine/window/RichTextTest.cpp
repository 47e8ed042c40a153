// The rich-text subset: colours, sizes, nesting, line breaks, and malformed tags shown as written.
#include <gtest/gtest.h>

#include <string>

#include "engine/window/RichText.h"

using engine::Color;
using engine::window::ParseColor;
using engine::window::ParseRichText;

// A tag ends the current run, so five letters give five runs. Styles nest: c keeps the outer red
// while taking size 40, d goes back to 20, and e to the base white.
TEST(RichTextTest, ColourAndSizeTagsSplitRunsAndCloseInOrder) {
    const Color white{1, 1, 1, 1};
    const auto runs = ParseRichText("a<color=#ff0000>b<size=40>c</size>d</color>e", white, 20);
    ASSERT_EQ(runs.size(), 5u);
    // No empty run comes before a leading tag, or index 0 would hold the base white.
    EXPECT_EQ(ParseRichText("<color=#ff0000>x</color>", white, 20).at(0).color, (Color{1, 0, 0, 1})); // a tag first
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].size, 20);
    EXPECT_EQ(runs[4].color, white);
}

TEST(RichTextTest, LineBreaksRealAndEscapedStartNewLines) {
    // The first break is a real newline; the second is a backslash and an n, two characters in the
    // parsed text.
    const auto runs = ParseRichText("one\ntwo\\nthree", {}, 24);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].newLine);
    EXPECT_TRUE(runs[1].newLine);
    EXPECT_TRUE(runs[2].newLine);
    EXPECT_EQ(runs[2].text, "three");
    EXPECT_EQ(ParseRichText("\tindented", {}, 24)[0].text, "    indented") << "a tab is an indent";
}

TEST(RichTextTest, MalformedTagsStayVisibleText) {
    // In order: digits that are not hex, a size that is no number, a size of zero, a bare bracket,
    // an unknown name, and a close with nothing open.
    for (const char* text : {"<color=#zz0000>x", "<size=abc>x", "<size=0>x", "a < b", "<unknown>x", "</color>x"}) {
        const auto runs = ParseRichText(text, {}, 24);
        // Joining the runs lets the check hold however the parser splits them.
        std::string all;
        for (const auto& r : runs) all += r.text;
        EXPECT_EQ(all, text) << text;
    }
}

TEST(RichTextTest, ColourForms) {
    Color c;
    ASSERT_TRUE(ParseColor("#fff", c));
    EXPECT_EQ(c, (Color{1, 1, 1, 1}));
    ASSERT_TRUE(ParseColor("#00ff0080", c));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    // The fourth pair of digits is alpha: hex 80 is 128, about 0.502 of 255.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(ParseColor("red", c));
    EXPECT_FALSE(ParseColor("#12345", c));
    EXPECT_FALSE(ParseColor("", c));
}

// A million unclosed '<' (with a tag at the very end) read as they stand in one pass.
TEST(RichTextTest, ManyUnclosedOpeningBracketsAreText) {
    // The only '>' is at the far end, so searching for it afresh from each '<' would take about 5
    // x 10^11 steps.
    const std::string text = std::string(1000000, '<') + "<color=red>x";
    const auto runs = ParseRichText(text, {}, 24);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, std::string(1000000, '<'));
    EXPECT_EQ(runs[1].text, "x");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
}
