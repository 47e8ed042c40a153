// Language table loading, text lookup, language choice at start-up, text widgets and the formatter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "framework/text/ChangeLang.h"
#include "framework/text/ChangeLang1.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/LanguageSeeting.h"
#include "framework/text/Localization.h"
#include "framework/text/LocalizationManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/storage/StaticData.h"
#include "framework/text/std_language.h"
#include "support/GameTest.h"

using namespace prison;
using namespace prison::Tessel::Data;

namespace {

// Follows a text from the JSON table to the widget that shows it. StaticData reads the table into
// rows, Localization turns those into one dictionary per language at the first real lookup, and
// LocalizationManager tells listening widgets when the language switches. The current code also
// lives in the "Language" preference, so tests set the preference, the table and the device
// language before the step that reads them. Loading must come before the first lookup. The sample
// table repeats "hello" on purpose: five rows, four distinct keys.
constexpr const char* kTable = R"({"varList": [
{"key": "hello", "ch": "你好", "en": "Hello", "tw": "妳好"},
{"key": "bye", "ch": "再见", "en": "Bye", "tw": "再見"},
{"key": "hello", "ch": "你好2", "en": "Hello2", "tw": "妳好2"},
{"key": "ProductLine_publicTips_4", "ch": "浴", "en": "Bath", "tw": "浴"},
{"key": "ProductLine_publicTips_5", "ch": "座", "en": "Seats", "tw": "座"}
]})";

// Each test reads the language table from its own resource folder.
class LocalizationTest : public prison::testing::GameTest {
protected:
    // The root is set after the base SetUp and points to a folder that need not exist yet;
    // writeTable creates it. English is the device language unless a test sets another.
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::SetRoot((dataDir() / "res").string());
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    }
    // A new world on the same resource folder, for one more case inside a test.
    void freshWorld() {
        // The reset comes first so that the root set next is the one in force. The device language
        // is not set again here, so a case that depends on it has to set it after this call.
        prison::testing::ResetProcessState();
        engine::Resources::SetRoot((dataDir() / "res").string());
    }
    // Writes the file without loading it. Tests use this alone when the load itself is under test,
    // either before OnInit or through the LanguageSeeting component.
    void writeTable(const std::string& text) {
        const auto dir = dataDir() / "res" / "JsonConfig";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "std_language.json", std::ios::binary) << text;
    }
    void loadTable(const std::string& text) {
        writeTable(text);
        StaticData::OnInit();
    }
};

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST_F(LocalizationTest, RegistryHoldsTheTableAndFillsItsDictionaryOnDemand) {
    loadTable(kTable);
    const auto* rows = StaticData::GetDataList<std_language_data>(ConfigType::std_language);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->size(), 5u);
    auto table = std::dynamic_pointer_cast<std_language>(StaticData::GetConfigData(ConfigType::std_language));
    ASSERT_TRUE(table);
    // This has to be checked before the first lookup by key, since that lookup works through the
    // dictionary.
    EXPECT_FALSE(table->varDic.has_value()); // loaded without the dictionary
    const auto* hello = StaticData::GetData<std_language_data>(ConfigType::std_language, "hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->en, "Hello2"); // the later row of a key wins
    EXPECT_EQ(StaticData::GetData<std_language_data>(ConfigType::std_language, "nope"), nullptr);

    // A reload replaces the entry; a missing resource leaves an empty entry.
    std::filesystem::remove(dataDir() / "res" / "JsonConfig" / "std_language.json");
    StaticData::OnInit();
    EXPECT_EQ(StaticData::GetConfigData(ConfigType::std_language), nullptr);
    EXPECT_EQ(StaticData::GetDataList<std_language_data>(ConfigType::std_language), nullptr);
    StaticData::OnDispose();
    EXPECT_FALSE(StaticData::HasRegistry());
    // The order of these lines matters: asking for a config after OnDispose creates the registry
    // again, though still without a table. HasRegistry is therefore false before this call and
    // true after it.
    EXPECT_EQ(StaticData::GetConfigData(ConfigType::std_language), nullptr);
    EXPECT_TRUE(StaticData::HasRegistry());
}

TEST_F(LocalizationTest, LookupInEachLanguageWithoutFallback) {
    loadTable(kTable);
    struct Case {
        const char* code;
        const char* hello;
    } cases[] = {{"en", "Hello2"}, {"ch", "你好2"}, {"TW", "妳好2"}};
    // The codes are case-sensitive and differ from the member names: code "TW" reads the row
    // member "tw". Get turns the missing value of GetRaw into an empty string.
    for (const auto& c : cases) {
        Localization::SwitchLanguage(c.code);
        EXPECT_EQ(Localization::Get("hello"), c.hello) << c.code;
        EXPECT_EQ(Localization::GetRaw("missing"), std::nullopt) << c.code;
        EXPECT_EQ(Localization::Get("missing"), "") << c.code; // text users never get a null text
    }
    EXPECT_EQ(Localization::dictionaries().size(), 3u);
    // Four entries from five rows, because the two "hello" rows share one key.
    EXPECT_EQ(Localization::dictionaries().at("en").size(), 4u);
}

TEST_F(LocalizationTest, EmptyKeyLoadsNothing) {
    loadTable(kTable);
    EXPECT_EQ(Localization::Get(""), "");
    // An empty key is answered with an empty text, not with nullopt as a missing key is. The
    // answer comes before any language is settled, which is why neither the dictionaries nor the
    // preference change.
    EXPECT_EQ(Localization::GetRaw(""), std::optional<std::string>(""));
    EXPECT_TRUE(Localization::dictionaries().empty());
    EXPECT_FALSE(GamePlayerPrefs::HasKey("Language"));
}

TEST_F(LocalizationTest, FirstLookupSettlesTheCodeFromThePreference) {
    loadTable(kTable);
    // The preference must be in place before the first lookup, because that lookup is what reads
    // it.
    GamePlayerPrefs::SetString("Language", "ch");
    EXPECT_EQ(Localization::Get("bye"), "再见");
    EXPECT_EQ(Localization::language(), "ch");
}

TEST_F(LocalizationTest, FirstLookupWithoutPreferenceUsesEnglishAndStoresIt) {
    loadTable(kTable);
    EXPECT_EQ(Localization::Get("bye"), "Bye");
    // The default is written back, so a later start finds "en" stored as if it had been chosen.
    EXPECT_EQ(GamePlayerPrefs::GetString("Language"), "en");
}

TEST_F(LocalizationTest, LookupBeforeTheTableIsLoadedLeavesTheDictionariesEmpty) {
    writeTable(kTable);
    EXPECT_EQ(Localization::Get("hello"), "");
    StaticData::OnInit();
    // Loading the table after the first lookup does not fill the dictionaries, so the text stays
    // empty. GetRaw gives an empty string here, while a key absent from a filled dictionary gives
    // nullopt.
    EXPECT_EQ(Localization::Get("hello"), "");
    EXPECT_EQ(Localization::GetRaw("hello"), std::optional<std::string>(""));
    EXPECT_TRUE(Localization::dictionaries().empty());
}

TEST_F(LocalizationTest, UnknownCodeGivesEmptyTextsAndCountsAsEnglish) {
    loadTable(kTable);
    // SwitchLanguage does not check the code: "xx" is stored like a known one, and lookups then
    // find no dictionary for it.
    Localization::SwitchLanguage("xx");
    EXPECT_EQ(GamePlayerPrefs::GetString("Language"), "xx");
    EXPECT_EQ(Localization::Get("hello"), "");
    EXPECT_EQ(Localization::GetCurrentLangageType(), Localization::LanguageType::English);
    struct Case {
        const char* code;
        Localization::LanguageType type;
    } cases[] = {{"ch", Localization::LanguageType::ChineseSimplified},
                 {"en", Localization::LanguageType::English},
                 {"TW", Localization::LanguageType::TW},
                 {"tw", Localization::LanguageType::English}};
    // Codes outside the known set map to English. Lower-case "tw" is one of them, since only "TW"
    // matches.
    for (const auto& c : cases) {
        Localization::setLanguage(c.code);
        EXPECT_EQ(Localization::GetCurrentLangageType(), c.type) << c.code;
    }
}

TEST_F(LocalizationTest, SwitchNotifiesInOrderAndAnEmptyCodeKeepsTheCurrentOne) {
    loadTable(kTable);
    std::vector<int> order;
    struct Listener {
        std::vector<int>* order;
        int id;
        void Hit() { order->push_back(id); }
    } a{&order, 1}, b{&order, 2};
    // Both listeners write to the same vector, so it records the order between them as well as the
    // number of calls.
    LocalizationManager::AddOnLocalize(CallBack<>(&a, &Listener::Hit));
    LocalizationManager::AddOnLocalize(CallBack<>(&b, &Listener::Hit));
    Localization::SwitchLanguage("TW");
    // Overwriting the preference makes the next switch visible: an empty code keeps "TW" as the
    // language, yet still stores it again and notifies everyone, which adds the second 1, 2.
    GamePlayerPrefs::SetString("Language", "other");
    Localization::SwitchLanguage("");
    EXPECT_EQ(Localization::language(), "TW");
    EXPECT_EQ(GamePlayerPrefs::GetString("Language"), "TW");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));

    // The cheat form stores the code and calls back, without notifying.
    int callbacks = 0;
    Localization::CheatSwitchLanguage("ch", [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    // Still four entries, so the cheat switch reached neither listener.
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(GamePlayerPrefs::GetString("Language"), "ch");
}

TEST_F(LocalizationTest, BadTablesAreLoggedAndActAsNoTable) {
    const char* cases[] = {
        "{\"varList\": [ {\"key\": \"hello\", ", // cut short
        "not json at all",
        "[1, 2, 3]",
        "{\"varList\": 5}",
        "",
    };
    for (const char* text : cases) {
        // Each case needs its own world and an empty log; otherwise a table or a message left by
        // the case before could satisfy the checks.
        freshWorld();
        engine::Debug::ClearCaptured();
        loadTable(text);
        EXPECT_EQ(StaticData::GetDataList<std_language_data>(ConfigType::std_language), nullptr) << text;
        EXPECT_TRUE(logged("配置文件")) << text;
        Localization::SwitchLanguage("en");
        EXPECT_EQ(Localization::Get("hello"), "") << text;
    }
}

TEST_F(LocalizationTest, BadRowsAndMembersAreSkippedOneByOne) {
    loadTable(R"({"varList": [
        {"key": "a", "ch": 5, "en": "A", "tw": null},
        7,
        {"key": "b", "en": "B"},
        {"key": "c", "ch": "丙", "en": "C", "tw": "丙"}
    ]})");
    // One message is for members of the wrong type, such as the number under "ch"; the other is
    // for a row that is no object, such as 7. Neither stops the rows after it from loading.
    EXPECT_TRUE(logged("配置字段类型错误"));
    EXPECT_TRUE(logged("配置行格式错误"));
    Localization::SwitchLanguage("en");
    EXPECT_EQ(Localization::Get("a"), "A");
    EXPECT_EQ(Localization::Get("b"), "B");
    EXPECT_EQ(Localization::Get("c"), "C");
    Localization::SwitchLanguage("ch");
    // The row for "a" was kept and only its bad member left empty, so the key exists and yields an
    // empty string instead of nullopt.
    EXPECT_EQ(Localization::GetRaw("a"), std::optional<std::string>(""));
}

TEST_F(LocalizationTest, FormatterFillsPlaceholdersAndLeavesOddTextAlone) {
    // A placeholder is plain digits between braces, with an argument at that index; anything else
    // stays as written. Double braces are no escape: in "{{0}}" the inner {0} is filled and the
    // outer pair remains. 18446744073709551615 is the largest 64-bit value, so adding one to it
    // wraps to 0; a range check written that way would let it through. The longer number does not
    // fit 64 bits at all.
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"Upgrade the {0} to Lv.{1}", {"Laundry", "25"}, "Upgrade the Laundry to Lv.25"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no placeholders", {"x"}, "no placeholders"},
        {"{0} and {1}", {"only"}, "only and {1}"},
        {"{", {"x"}, "{"},
        {"}{", {"x"}, "}{"},
        {"{0", {"x"}, "{0"},
        {"{{0}}", {"x"}, "{x}"},
        {"{}", {"x"}, "{}"},
        {"{-1}", {"x"}, "{-1}"},
        {"{ 0}", {"x"}, "{ 0}"},
        {"{99999999999999999999999999}", {"x"}, "{99999999999999999999999999}"},
        {"{18446744073709551615}", {"x"}, "{18446744073709551615}"},
        {"{0}", {}, "{0}"},
        {"{0}", {"{1}"}, "{1}"}, // arguments are not formatted again
        {"", {"x"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Format(c.text, c.args), c.expected) << c.text;
    // The variadic form turns each argument into text first, so numbers and strings can be mixed.
    EXPECT_EQ(Localization::Format("{0}/{1}/{2}", 7, std::string("b"), 1.5), "7/b/1.5");
}

// Start-up choice: the stored UI language, else 1 on a Chinese device, else the scene's value.
TEST_F(LocalizationTest, StartUpChoosesTheLanguage) {
    // The indexes mean 0 for "en", 1 for "ch" and 2 for "TW". A traditional Chinese device does
    // not count as Chinese here: with field 2 it gives "TW" from the scene's value, while a
    // Chinese device with the same field gives "ch".
    struct Case {
        std::optional<int> appLanguage;
        engine::SystemLanguage system;
        int field;
        const char* expected;
    } cases[] = {
        {2, engine::SystemLanguage::ChineseSimplified, 0, "TW"},
        {0, engine::SystemLanguage::Chinese, 1, "en"},
        {std::nullopt, engine::SystemLanguage::ChineseSimplified, 0, "ch"},
        {std::nullopt, engine::SystemLanguage::Chinese, 2, "ch"},
        {std::nullopt, engine::SystemLanguage::ChineseTraditional, 0, "en"},
        {std::nullopt, engine::SystemLanguage::ChineseTraditional, 2, "TW"},
        {std::nullopt, engine::SystemLanguage::Japanese, 0, "en"},
    };
    for (const auto& c : cases) {
        freshWorld();
        engine::Application::SetSystemLanguage(c.system);
        GamePlayerPrefs::DeleteAll();
        if (c.appLanguage) GamePlayerPrefs::SetInt("AppLanguage", *c.appLanguage);
        writeTable(kTable);
        // The component chooses the language while it is being added, with no driver step, so the
        // device language, preferences and table must all be ready by now. It also loads the
        // table, since nothing else here calls OnInit.
        auto* setting = engine::GameObject::Create("LanguageSeeting")->AddComponent<LanguageSeeting>(c.field);
        EXPECT_EQ(Localization::language(), c.expected) << c.expected;
        EXPECT_EQ(GamePlayerPrefs::GetString("Language"), c.expected);
        // The expected index follows the same precedence: the stored value, then the scene's field
        // for the two devices that do not count as Chinese, then 1.
        EXPECT_EQ(setting->language, c.appLanguage.value_or(c.system == engine::SystemLanguage::ChineseTraditional ||
                                                                    c.system == engine::SystemLanguage::Japanese
                                                                ? c.field
                                                                : 1));
        EXPECT_FALSE(Localization::dictionaries().empty());
    }
}

TEST_F(LocalizationTest, StartUpWithAnIndexOfNoLanguageLeavesTheCodeToTheFirstLookup) {
    writeTable(kTable);
    GamePlayerPrefs::SetString("Language", "TW");
    // Index 5 names no language, so no code is set and no dictionary built. The table is loaded
    // all the same, which lets the lookup below use the stored "TW".
    engine::GameObject::Create("LanguageSeeting")->AddComponent<LanguageSeeting>(5);
    EXPECT_TRUE(Localization::dictionaries().empty());
    EXPECT_EQ(Localization::Get("hello"), "妳好2");

    // Same index with no stored code: the first lookup falls back to English and stores it.
    freshWorld();
    GamePlayerPrefs::DeleteAll();
    engine::GameObject::Create("LanguageSeeting")->AddComponent<LanguageSeeting>(5);
    EXPECT_EQ(Localization::Get("hello"), "Hello2");
    EXPECT_EQ(GamePlayerPrefs::GetString("Language"), "en");
}

TEST_F(LocalizationTest, SelfLocalizingTextFollowsTheLanguage) {
    loadTable(kTable);
    Localization::SwitchLanguage("en");
    auto* go = engine::GameObject::Create("label");
    auto* text = go->AddComponent<LocalizationText>("bye");
    auto* missing = engine::GameObject::Create("missing")->AddComponent<LocalizationText>("nope");
    // Passing false turns self-localizing off: the widget keeps the text given by code and adds no
    // listener.
    auto* plain = engine::GameObject::Create("plain")->AddComponent<LocalizationText>("bye", false);
    plain->setText("set by code");
    // The qualified call reads the text stored in the base widget, bypassing LocalizationText's
    // own text(), which looks the key up again. This shows what the notification wrote.
    EXPECT_EQ(text->engine::Text::text(), "Bye");
    EXPECT_EQ(LocalizationManager::OnLocalizeCount(), 2u); // the plain one does not listen

    Localization::SwitchLanguage("ch");
    EXPECT_EQ(text->engine::Text::text(), "再见");
    EXPECT_EQ(plain->text(), "set by code");

    // Text set by code gives way to the key's text when the toolkit reads it again.
    text->setText("by code");
    EXPECT_EQ(text->text(), "再见");
    missing->setText("scene text");
    Localization::SwitchLanguage("en");
    EXPECT_EQ(missing->engine::Text::text(), "scene text"); // a missing key keeps the text
    // The two reads differ for a missing key: the stored text survives the switch, but text()
    // returns the empty lookup result.
    EXPECT_EQ(missing->text(), "");

    // Deactivating the object removes its listener, so the switch to "TW" leaves the stored "Bye"
    // from the switch before.
    go->SetActive(false);
    EXPECT_EQ(LocalizationManager::OnLocalizeCount(), 1u);
    Localization::SwitchLanguage("TW");
    EXPECT_EQ(text->engine::Text::text(), "Bye");
}

TEST_F(LocalizationTest, SceneTipsRefetchOnLanguageChangeUntilDestroyed) {
    loadTable(kTable);
    Localization::SwitchLanguage("en");
    auto* go = engine::GameObject::Create("tip");
    auto* widget = go->AddComponent<engine::Text>();
    go->AddComponent<ChangeLang>();
    auto* go1 = engine::GameObject::Create("tip1");
    auto* widget1 = go1->AddComponent<engine::Text>();
    go1->AddComponent<ChangeLang1>();
    // The step lets the tips fetch their first texts. ChangeLang shows the text of key ..._5 and
    // ChangeLang1 that of ..._4.
    driver.step();
    EXPECT_EQ(widget->text(), "Seats");
    EXPECT_EQ(widget1->text(), "Bath");

    Localization::SwitchLanguage("ch");
    EXPECT_EQ(widget->text(), "Seats"); // only the bus event refreshes them
    EventCenter::Send<EventDefine::LanguageSettingChange>();
    EXPECT_EQ(widget->text(), "座");
    EXPECT_EQ(widget1->text(), "浴");

    engine::GameObject::Destroy(go);
    engine::GameObject::Destroy(go1);
    // The step lets the destruction take effect before the listeners are counted; a listener left
    // behind would be called on a destroyed component.
    driver.step();
    EXPECT_EQ(EventCenter::ListenerCount(EventDefine::LanguageSettingChange), 0u);
}

TEST_F(LocalizationTest, SceneTipWithoutTextWidgetLogsAndGoesOn) {
    loadTable(kTable);
    engine::GameObject::Create("bare")->AddComponent<ChangeLang>();
    driver.step();
    EXPECT_TRUE(logged("没有文本组件"));
    // There is nothing to compare after this: the check is that sending the event returns while
    // the component without a widget is still alive.
    EventCenter::Send<EventDefine::LanguageSettingChange>();
}

} // namespace
