// The shipped language table holds every key the game asks for, once, with three texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// Every template under resources/, parsed, with its file name.
std::vector<std::pair<std::string, nlohmann::json>> Templates() {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PRISON_RESOURCE_DIR)) {
        const std::string name = entry.path().string();
        if (!name.ends_with(".prefab.json")) continue;
        std::ifstream in(entry.path());
        out.emplace_back(std::filesystem::relative(entry.path(), PRISON_RESOURCE_DIR).string(),
                         nlohmann::json::parse(in, nullptr, false));
    }
    return out;
}

// Calls fn(component type, properties, node path) for every component of the node and below.
template <class Fn>
void EachComponent(const nlohmann::json& node, const std::string& path, const Fn& fn) {
    if (!node.is_object()) return;
    const std::string here = path + "/" + node.value("name", std::string());
    if (const auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.contains("properties") && c["properties"].is_object())
                fn(c.value("type", std::string()), c["properties"], here);
    if (const auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& k : *kids) EachComponent(k, here, fn);
}

// The text keys that self-localizing widgets of the templates hold.
std::set<std::string> KeysInTemplates() {
    std::set<std::string> keys;
    for (const auto& [file, root] : Templates())
        EachComponent(root, file, [&](const std::string&, const nlohmann::json& props, const std::string&) {
            if (const auto k = props.find("KeyString"); k != props.end() && k->is_string() && !k->empty())
                keys.insert(k->get<std::string>());
        });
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
    const std::set<std::string> inTemplates = KeysInTemplates();
    EXPECT_TRUE(inTemplates.contains("BuildPanel_tipBuild")); // the scan sees the line rows' hints
    wanted.insert(wanted.end(), inTemplates.begin(), inTemplates.end());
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

// What a template shows in words comes from the table in the player's language: a text widget of a
// template holds no words of its own (a self-localizing one holds a key; code fills the others).
TEST_F(LanguageTableTest, TemplatesHoldNoWordsOutsideTheTable) {
    const auto templates = Templates();
    ASSERT_FALSE(templates.empty());
    for (const auto& [file, root] : templates) {
        ASSERT_FALSE(root.is_discarded()) << file;
        EachComponent(root, file, [&](const std::string& type, const nlohmann::json& props, const std::string& path) {
            const auto t = props.find("text");
            if (t == props.end() || !t->is_string()) return;
            const std::string text = t->get<std::string>();
            // A letter or any character beyond ASCII (Chinese words) is a word; digits and marks are not.
            const bool words = std::any_of(text.begin(), text.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
            });
            EXPECT_FALSE(words) << path << " (" << type << ") shows \"" << text << "\"";
        });
    }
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
