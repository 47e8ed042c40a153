// Keyed texts in the current language, from the language table, with the language code kept in the preferences.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace prison {

// The code ("ch", "en", "TW") keys the texts and is what the preference "Language" stores.
// It is a different numbering from the UI language index (`AppLanguage`, en 0, ch 1, TW 2).
class Localization {
public:
    static constexpr std::string_view KEY = "Language";

    struct LanguageConst {
        static constexpr std::string_view English = "en";
        static constexpr std::string_view ChineseSimplified = "ch";
        static constexpr std::string_view TW = "TW";
    };
    enum class LanguageType : int32_t { ChineseSimplified = 0, English = 1, TW = 2 };

    using Dictionary = std::unordered_map<std::string, std::string>;

    // The text of a key in the current language, for text users: an empty key is returned
    // as it is (without loading anything); a key the language lacks, or a language without
    // texts, gives the empty string. Never fails.
    static std::string Get(std::string_view key);
    // The raw lookup behind Get: nullopt for a key that the current language's dictionary
    // lacks, "" when the language has no dictionary at all or the key is empty.
    static std::optional<std::string> GetRaw(std::string_view key);

    // The current code; loads the dictionaries and settles the code (preference, else "en")
    // when none is set yet.
    static const std::string& language();
    // Changes the current code (an empty code changes nothing); loads the dictionaries first
    // when no code was set. Neither checks the code nor writes the preference.
    static void setLanguage(std::string_view code);

    // Sets the code, stores the current code in the preference and notifies the
    // self-localizing widgets (LocalizationManager::OnLocalize).
    static void SwitchLanguage(std::string_view code);
    // As setLanguage, then stores the preference and calls the callback; no notification.
    static void CheatSwitchLanguage(std::string_view code, const std::function<void()>& callback = {});

    // "ch" 0, "en" 1, "TW" 2; any other code counts as English.
    static LanguageType GetCurrentLangageType();

    // Copies the language table's rows into one dictionary per code.
    static void LoadLanguageConfig();
    static void AddOneLanguageData(std::string_view code, std::string_view key, std::string_view text);
    static std::optional<std::string> GetOneLanguageValue(std::string_view key);
    static std::string GetPrefsValue();
    static void SetPrefsValue(std::string_view code);

    // Fills "{0}", "{1}", ... with the arguments. Anything else stays as it stands: a brace
    // that does not open a "{digits}" placeholder, a placeholder without an argument, an
    // index too large to hold. Never throws.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);
    template <class... A>
    static std::string Format(std::string_view text, const A&... args) {
        return Format(text, std::vector<std::string>{toText(args)...});
    }

    // The dictionaries by code (tests and diagnostics).
    static const std::map<std::string, Dictionary>& dictionaries();

private:
    static std::string floatText(double value);
    template <class A>
    static std::string toText(const A& a) {
        if constexpr (std::is_integral_v<A>)
            return std::to_string(a);
        else if constexpr (std::is_floating_point_v<A>)
            return floatText(static_cast<double>(a));
        else
            return std::string(a);
    }
};

} // namespace prison
