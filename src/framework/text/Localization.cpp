// Language dictionaries, the current code and the placeholder formatter.
#include "framework/text/Localization.h"

#include <limits>
#include <sstream>

#include "engine/Log.h"
#include "engine/WorldLocal.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/LocalizationManager.h"
#include "framework/storage/StaticData.h"
#include "framework/text/std_language.h"

namespace prison {
namespace {

// Keeps one dictionary of texts per language code plus the current code, both in per-world state.
// The first lookup or the first code change copies the language table into the dictionaries, and
// an empty current code is the mark that this has not happened yet. Lookups then go from code to
// dictionary to key, while the switching methods change the code, store it in the preferences and
// tell the listeners or a callback. Format is independent of that state and fills numbered
// placeholders in any text.
struct LocalizationState {
    std::map<std::string, Localization::Dictionary> mDictionary;
    std::string mLanguage;
};

// A fresh world starts with no code and no dictionaries.
LocalizationState& state() {
    static engine::WorldLocal<LocalizationState> s;
    return s.get();
}

} // namespace

void Localization::LoadLanguageConfig() {
    using namespace Tessel::Data;
    const auto* rows = StaticData::GetDataList<std_language_data>(ConfigType::std_language);
    // Without rows the dictionaries stay as they are. The callers set a code afterwards all the
    // same, so they do not try to load again.
    if (!rows || rows->empty()) return;
    for (const auto& row : *rows) {
        AddOneLanguageData(LanguageConst::ChineseSimplified, row.key, row.ch);
        AddOneLanguageData(LanguageConst::English, row.key, row.en);
        AddOneLanguageData(LanguageConst::TW, row.key, row.tw);
    }
}

void Localization::AddOneLanguageData(std::string_view code, std::string_view key, std::string_view text) {
    if (code.empty()) return;
    // A key that occurs twice for one code keeps the text of the later row.
    state().mDictionary[std::string(code)][std::string(key)] = std::string(text);
}

std::string Localization::GetPrefsValue() { return GamePlayerPrefs::GetString(KEY, ""); }

void Localization::SetPrefsValue(std::string_view code) { GamePlayerPrefs::SetString(KEY, code); }

const std::string& Localization::language() {
    auto& s = state();
    if (s.mLanguage.empty()) {
        LoadLanguageConfig();
        // The stored code is taken without a check. One that has no dictionary stays current, and
        // its lookups give the empty text.
        s.mLanguage = GetPrefsValue();
        if (s.mLanguage.empty()) s.mLanguage = std::string(LanguageConst::English);
        // Writing back makes the "en" default persist, so the preference holds a code from the
        // first lookup on.
        SetPrefsValue(s.mLanguage);
    }
    return s.mLanguage;
}

void Localization::setLanguage(std::string_view code) {
    if (code.empty()) return;
    auto& s = state();
    // The test must come before the assignment: once the code is non-empty, language() also skips
    // loading and the dictionaries would stay empty.
    if (s.mLanguage.empty()) LoadLanguageConfig();
    s.mLanguage = std::string(code);
}

void Localization::SwitchLanguage(std::string_view code) {
    setLanguage(code);
    SetPrefsValue(state().mLanguage);
    // Notifying comes last because listeners look up their texts at once and need the new code in
    // place.
    LocalizationManager::Notify();
}

void Localization::CheatSwitchLanguage(std::string_view code, const std::function<void()>& callback) {
    setLanguage(code);
    SetPrefsValue(state().mLanguage);
    if (callback) callback();
}

Localization::LanguageType Localization::GetCurrentLangageType() {
    const std::string& code = language();
    if (code == LanguageConst::ChineseSimplified) return LanguageType::ChineseSimplified;
    if (code == LanguageConst::TW) return LanguageType::TW;
    return LanguageType::English;
}

// Reads the current code without settling it, so GetRaw calls language() first. Before that the
// code is empty and matches no dictionary, since AddOneLanguageData refuses empty codes.
std::optional<std::string> Localization::GetOneLanguageValue(std::string_view key) {
    auto& dics = state().mDictionary;
    auto dic = dics.find(state().mLanguage);
    if (dic == dics.end()) return std::string();
    auto it = dic->second.find(std::string(key));
    if (it == dic->second.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Localization::GetRaw(std::string_view key) {
    if (key.empty()) return std::string();
    language(); // settles the code (and loads the dictionaries) on first use
    return GetOneLanguageValue(key);
}

std::string Localization::Get(std::string_view key) { return GetRaw(key).value_or(std::string()); }

const std::map<std::string, Localization::Dictionary>& Localization::dictionaries() { return state().mDictionary; }

std::string Localization::floatText(double value) {
    std::ostringstream out;
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3" and 2.0 gives "2".
    out.precision(15);
    out << value;
    return out.str();
}

// Works in one pass from left to right. Inserted arguments are not scanned again, so an argument
// that itself reads "{1}" appears literally.
std::string Localization::Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        bool overflow = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            const size_t digit = static_cast<size_t>(text[j] - '0');
            // Tests index * 10 + digit against the maximum before computing it. After an overflow
            // the digits are still consumed, so that the closing brace can be found.
            if (index > (std::numeric_limits<size_t>::max() - digit) / 10) overflow = true;
            if (!overflow) index = index * 10 + digit;
            ++j;
        }
        // Needs at least one digit and a closing brace, which rules out "{}" and a "{0" at the end
        // of the text.
        const bool placeholder = j > i + 1 && j < text.size() && text[j] == '}';
        if (placeholder && !overflow && index < args.size()) {
            out += args[index];
            i = j + 1;
        } else {
            if (placeholder)
                engine::Debug::LogWarning("文本占位符没有对应的参数: " + std::string(text.substr(i, j - i + 1)));
            // Not a placeholder we can fill: keep the brace and go on after it.
            out += c;
            // Moves on by one character, not past the digits, so "{{0}" keeps its first brace and
            // still fills the "{0}" after it.
            ++i;
        }
    }
    return out;
}

} // namespace prison
