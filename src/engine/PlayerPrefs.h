// The preferences store: string keys holding an int, a float or a string, kept in one file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The file is "prefs.json" in the persistent-data folder. Values are read once and kept in
// memory; the changes of a frame are written as one atomic write at the end of that frame
// (FlushStores), on Save(), when the application loses focus or quits, and when the folder
// changes. A key holds one type: reading it as another type gives the default. A stored value
// out of its type's range (an integer beyond 32 bits, a float beyond the float range) reads as
// absent, with a log line; one too small for a float reads as 0. An unreadable file, or one whose
// entries are all of unknown form, is kept aside as "prefs.json.corrupt" and the store starts
// empty. A failed write is told once (AtomicFile::ReportFailure) until a write succeeds again.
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
    // Writes pending changes now. False when a write was needed and failed.
    static bool Save();
    // Moves on (process-wide, never back) whenever a value may read differently: a value set to
    // another one, a key or all keys deleted, the store loaded (a new world, another folder). A
    // reader made every frame keeps what it read while this stays.
    static uint64_t Revision();
};

} // namespace engine
