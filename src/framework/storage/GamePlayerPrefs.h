// The game's wrapper over the preferences store; every call passes straight through.
#pragma once

#include <string>
#include <string_view>

#include "engine/PlayerPrefs.h"

namespace prison {

// Holds no state of its own, so values written here and values written directly through
// engine::PlayerPrefs share the same keys.
class GamePlayerPrefs {
public:
    // Passes 0 as the default, so a result of 0 can also be a stored 0; HasKey tells the two
    // apart.
    static int GetInt(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }
    static int GetInt(std::string_view key, int def) { return engine::PlayerPrefs::GetInt(key, def); }
    static void SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(key, value); }
    // Here the default is the empty string, and the result is the caller's own copy.
    static std::string GetString(std::string_view key) { return engine::PlayerPrefs::GetString(key, ""); }
    static std::string GetString(std::string_view key, std::string_view def) {
        return engine::PlayerPrefs::GetString(key, def);
    }
    static void SetString(std::string_view key, std::string_view value) { engine::PlayerPrefs::SetString(key, value); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return engine::PlayerPrefs::GetFloat(key, def); }
    static void SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
    static void DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }
    // Takes no key, so it is not limited to the names registered in GameGamePlayerPrefsKey.
    static void DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
};

} // namespace prison
