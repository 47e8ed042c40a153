// The shipped language table holds every key the game asks for, once, with three texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "framework/text/LocalizationKeys.h"
#include "framework/storage/StaticData.h"
#include "framework/text/std_language.h"
#include "support/GameTest.h"

using namespace prison;
using namespace prison::Tessel::Data;

namespace {

using LanguageTableTest = prison::testing::GameTest;

// Literal keys passed to the lookups, or held as a component's text key, anywhere in the game's sources.
std::set<std::string> KeysInSources() {
    const std::filesystem::path src = std::filesystem::path(PRISON_RESOURCE_DIR).parent_path() / "src";
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::string call : {"Localization::Get(\"", "Localization::GetRaw(\"", "kTextKey = \""}) {
            for (size_t at = s.find(call); at != std::string::npos; at = s.find(call, at + 1)) {
                const size_t from = at + call.size();
                const size_t to = s.find('"', from);
                if (to != std::string::npos && to > from) keys.insert(s.substr(from, to - from));
            }
        }
    }
    return keys;
}

TEST_F(LanguageTableTest, EveryKeyTheGameAsksForHasThreeTexts) {
    StaticData::OnInit();
    const auto* rows = StaticData::GetDataList<std_language_data>(ConfigType::std_language);
    ASSERT_NE(rows, nullptr);
    std::map<std::string, const std_language_data*> byKey;
    for (const auto& row : *rows) {
        EXPECT_TRUE(byKey.emplace(row.key, &row).second) << "repeated key " << row.key;
        EXPECT_FALSE(row.key.empty());
    }
    std::vector<std::string> wanted = LocalizationKeys::All();
    const std::set<std::string> inSources = KeysInSources();
    EXPECT_TRUE(inSources.contains("ProductLine_publicTips_4")); // the scan sees the scene tips
    wanted.insert(wanted.end(), inSources.begin(), inSources.end());
    for (const auto& key : wanted) {
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            ADD_FAILURE() << "missing key " << key;
            continue;
        }
        EXPECT_FALSE(it->second->ch.empty()) << key;
        EXPECT_FALSE(it->second->en.empty()) << key;
        EXPECT_FALSE(it->second->tw.empty()) << key;
    }
    EXPECT_FALSE(logged("配置"));
}

TEST_F(LanguageTableTest, KeyFamiliesFollowTheLineNumbering) {
    EXPECT_EQ(LocalizationKeys::SkinName(3, 0), "ProductLine_LV3name1");
    EXPECT_EQ(LocalizationKeys::SkinDetail(6, 10), "ProductLine_LV6Tips11");
    EXPECT_EQ(LocalizationKeys::MaxSkinTier(2), 6);
    EXPECT_EQ(LocalizationKeys::MaxSkinTier(9), 10);
}

TEST_F(LanguageTableTest, OneRowPerLine) {
    const std::string text = engine::Resources::LoadText("JsonConfig/std_language").value_or("");
    std::istringstream lines(text);
    std::string line;
    size_t rowLines = 0;
    while (std::getline(lines, line)) rowLines += line.find("\"key\"") != std::string::npos;
    EXPECT_EQ(rowLines, nlohmann::json::parse(text).at("varList").size());
}

} // namespace
