// The preferences store: string keys holding an int, a float or a string, kept in one file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The file is "prefs.json" in the persistent-data folder. Values are read once and kept in
// memory; changes are written atomically at the end of the frame in which they happen, on
// Save(), and when the folder changes. A key holds one type: reading it as another type gives
// the default. An unreadable file is kept aside as "prefs.json.corrupt" and the store starts empty.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now.
    static void Save();
};

} // namespace engine
