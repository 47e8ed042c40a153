// Bounded JSON reading: the nesting limit, integers and floats checked against their field.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/JsonRead.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

using JsonReadTest = engine::test::EngineTest;

// Depth 2 gives "[[]]": valid JSON whose innermost array is empty, so only the depth can get it
// refused.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects and arrays count alike towards the limit: the wrapping object is one level, so with
// kMaxJsonDepth - 1 arrays inside it the text sits exactly at the limit, and one more array is
// refused.
TEST_F(JsonReadTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {nested(kMaxJsonDepth), true},
        {nested(kMaxJsonDepth + 1), false},
        {"{\"a\":" + nested(kMaxJsonDepth - 1) + "}", true},
        {"{\"a\":" + nested(kMaxJsonDepth) + "}", false},
        {nested(70000), false}, // the 140 KB file that used to overflow the stack
        {"{\"a\": [1, {\"b\": 2}]}", true},
        {"{\"a\": ", false},
        {"[\"" + std::string(200, '[') + "\"]", true},             // brackets inside a string
        {"[\"\\\"" + std::string(200, '{') + "\\\\\"]", true}, // after escapes, still inside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error).has_value(), c.ok) << error;
        // The error text is filled exactly when parsing fails; a fresh string for each case keeps
        // an earlier message out of this check.
        EXPECT_EQ(error.empty(), c.ok);
    }
}

// 30,000 records in one object, as a large preference file holds them: all read (the parse is
// linear; bench/JsonReadBench.cpp shows the cost for 1x, 2x and 4x the entries).
TEST_F(JsonReadTest, ThirtyThousandRecordsInOneObjectAreRead) {
    std::string text = "{";
    // The comma goes before every record but the first, giving {"k0":{"int":0},"k1":{"int":1} and
    // so on, with no trailing comma for the parser to refuse.
    for (int i = 0; i < 30000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
    text += "}";
    const auto j = ParseJson(text);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->size(), 30000u);
    EXPECT_EQ(j->at("k29999").at("int"), 29999);
}

// The values sit at or just past the edges of the three types. 2147483648 is one too many for int
// yet fits the other two; 4294967297 is 2^32 + 1, which a plain cast to 32 bits would turn into 1
// instead of refusing.
TEST_F(JsonReadTest, AnIntegerOutsideItsFieldIsOfTheWrongType) {
    const struct {
        const char* text;
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
        std::optional<uint32_t> asUint32;
    } cases[] = {
        {"7", 7, 7, 7u},
        {"-1", -1, -1, std::nullopt},
        {"2147483647", 2147483647, 2147483647, 2147483647u},
        {"2147483648", std::nullopt, 2147483648LL, 2147483648u},
        {"-2147483649", std::nullopt, -2147483649LL, std::nullopt},
        {"4294967297", std::nullopt, 4294967297LL, std::nullopt},
        {"9223372036854775807", std::nullopt, INT64_MAX, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt, std::nullopt}, // a float, never converted
        {"2.14e19", std::nullopt, std::nullopt, std::nullopt},
        {"3.0", std::nullopt, std::nullopt, std::nullopt},
        {"\"5\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsed by the library directly, not through ParseJson, so only the conversion to the
        // field's type is tested here.
        const json j = json::parse(c.text);
        EXPECT_EQ(JsonInteger<int>(j), c.asInt);
        EXPECT_EQ(JsonInteger<int64_t>(j), c.asInt64);
        EXPECT_EQ(JsonInteger<uint32_t>(j), c.asUint32);
    }
}

// Too large is refused, too small becomes zero: 1e300 fits a double but no float, while 1e-320 is
// still a subnormal double and rounds to 0 as a float. Integers such as 3 are accepted too.
TEST_F(JsonReadTest, AFloatOutsideItsFieldIsOfTheWrongTypeAndAnUnderflowIsZero) {
    const struct {
        const char* text;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    } cases[] = {
        {"1.5", 1.5f, 1.5},
        {"3", 3.0f, 3.0},
        {"1e300", std::nullopt, 1e300},
        {"-1e39", std::nullopt, -1e39},
        {"1e-700", 0.0f, 0.0},
        {"1e-320", 0.0f, 1e-320},
        {"null", std::nullopt, std::nullopt},
        {"\"1\"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json j = json::parse(c.text);
        EXPECT_EQ(JsonFloat<float>(j), c.asFloat);
        EXPECT_EQ(JsonFloat<double>(j), c.asDouble);
    }
}

TEST_F(JsonReadTest, TemplatesTooDeepOrWithNumbersOutOfRangeAreRefused) {
    std::string deep = R"({"name": "n"})";
    // Each pass wraps the text so far as the only child, adding an object and an array: 2000
    // passes make 4001 levels.
    for (int i = 0; i < 2000; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    std::string error;
    EXPECT_EQ(Template::ParseText("Deep", deep, &error), nullptr);
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;

    // A float, an integer one past the int range and a fraction: the template still parses, and
    // the bad property is only reported on instantiation, leaving fontSize at 24.
    for (const char* fontSize : {"1e300", "2147483648", "12.5"}) {
        SCOPED_TRACE(fontSize);
        const auto tpl = Template::ParseText(
            "Label",
            std::string(R"({"name": "label", "components": [{"type": "Text", "properties": {"fontSize": )") + fontSize +
                "}}]}",
            &error);
        ASSERT_NE(tpl, nullptr) << error;
        // Without this, the message logged for the previous size would satisfy the check below.
        engine::Debug::ClearCaptured();
        GameObject* g = tpl->Instantiate(nullptr);
        EXPECT_EQ(g->GetComponent<Text>()->fontSize, 24);
        EXPECT_TRUE(logged("fontSize must be an integer in range"));
    }
    // Unlike a component's property, a layer out of range refuses the whole template at parsing.
    EXPECT_EQ(Template::ParseText("Layer", R"({"name": "n", "layer": 1e30})", &error), nullptr);
}

} // namespace
