// The language table read from its text gives what the reading of the parsed tree gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/text/std_language.h"
#include "support/GameTest.h"

using namespace prison::Tessel::Data;

namespace {

using StdLanguageReadTest = prison::testing::GameTest;

struct Read {
    bool table = false;
    bool hasList = false;
    std::vector<std::string> cells; // key, ch, en, tw of every row
    std::vector<std::string> lines; // what was logged, in order
};

Read capture(const std::shared_ptr<std_language>& table) {
    Read r;
    r.table = table != nullptr;
    if (table && table->varList) {
        r.hasList = true;
        for (const auto& row : *table->varList) r.cells.insert(r.cells.end(), {row.key, row.ch, row.en, row.tw});
    }
    for (const auto& line : engine::Debug::Captured()) r.lines.push_back(line.text);
    engine::Debug::ClearCaptured();
    return r;
}

TEST_F(StdLanguageReadTest, TheTextReaderMatchesTheTreeReader) {
    const char* cases[] = {
        R"({"varList": [{"key": "a", "ch": "甲", "en": "A", "tw": "甲"}, {"key": "b", "en": "B"}]})",
        // wrong members, rows that are no objects, nested values, members named twice
        R"({"varList": [{"key": "a", "ch": 5, "en": "A", "tw": null}, 7, null, [1, {"key": "x"}], "row",
            {"key": "b", "ch": {"key": "inner", "x": [1, 2]}, "en": ["B"], "tw": true},
            {"key": "c", "ch": 1, "ch": "丙", "en": "C", "en": 2, "other": {"varList": []}}]})",
        // "varList" twice (the later wins), beside other members and deeper namesakes
        R"({"x": {"varList": [{"key": "no"}]}, "varList": [{"key": 1}, 2], "y": [], "varList": [{"key": "yes"}]})",
        R"({"varList": [7], "varList": null})",
        R"({"varList": null})",
        R"({"other": 1})",
        R"({})",
        R"({"varList": []})",
        R"({"varList": {"key": "a"}})",
        R"({"varList": "text"})",
        R"({"varList": 5})",
        R"([{"varList": []}])",
        R"("text")",
        R"(3)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        engine::Debug::ClearCaptured();
        const Read fromTree = capture(std_language::FromJson(nlohmann::json::parse(text), "T"));
        bool valid = false;
        const Read fromText = capture(std_language::FromText(text, "T", &valid));
        EXPECT_TRUE(valid);
        EXPECT_EQ(fromText.table, fromTree.table);
        EXPECT_EQ(fromText.hasList, fromTree.hasList);
        EXPECT_EQ(fromText.cells, fromTree.cells);
        EXPECT_EQ(fromText.lines, fromTree.lines);
    }
    // Text that is not JSON yields nothing and tells nothing of the rows it began.
    for (const char* text : {R"({"varList": [{"key": 5}, 7 )", "", "{} {}", "{\"varList\": [7]}x"}) {
        SCOPED_TRACE(text);
        engine::Debug::ClearCaptured();
        bool valid = true;
        EXPECT_EQ(std_language::FromText(text, "T", &valid), nullptr);
        EXPECT_FALSE(valid);
        EXPECT_TRUE(engine::Debug::Captured().empty());
    }
}

} // namespace
