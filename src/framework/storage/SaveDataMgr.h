// JSON save files in the "GameData" folder of the persistent-data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/singletons/BaseMgr.h"
#include "framework/storage/JsonRecord.h"

namespace prison {

// Every save file of the folder goes through here: one path rule, one atomic write, one way of
// keeping an unreadable file aside, one log voice. Records map to JSON by field name: declare
// them with PRISON_JSON_FIELDS (framework/storage/JsonRecord.h).
//
// SaveByJson writes the members in the record's declaration order, compact, and never leaves a
// half-written file: the text goes to a temporary file that is flushed and renamed over the old
// one (engine::AtomicFile). Any failure (a record that cannot be turned into JSON, a write that
// fails part-way, a bad file name) returns false and leaves the old file as it was; a failed
// write is told on standard error whatever the log's verbosity. Invalid UTF-8 in strings is
// written as U+FFFD and non-finite numbers as null, so whatever is written reads back.
//
// LoadByJson returns none for a missing file (no log line) and for a file that cannot be read
// or is not a T; such a file is first renamed to "<name>.corrupt" (replacing an older one) so
// that the next save cannot destroy it, and one log line says so. Unreadable: not a regular
// file, larger than kMaxFileBytes, not JSON, nested deeper than engine::kMaxJsonDepth, a root
// that is not an object. Members that are missing or null keep the record's defaults; wrongly
// typed ones keep them too and wrongly typed list elements are dropped, all named in one log line.
class SaveDataMgr : public BaseMgr<SaveDataMgr> {
public:
    // Far above a full prison's files (a few KB each).
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    // Sets savePath from the persistent-data folder and creates the folder.
    SaveDataMgr();

    std::string savePath;

    template <class T>
    bool SaveByJson(std::string_view fileName, const T& record) {
        std::string text;
        try {
            text = nlohmann::ordered_json(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } catch (const std::exception& e) {
            engine::Debug::LogError("save file " + std::string(fileName) +
                                    " not written: the record cannot be turned into JSON (" + e.what() +
                                    "); the old file is kept");
            return false;
        }
        return SaveText(fileName, text);
    }

    template <class T>
    std::optional<T> LoadByJson(std::string_view fileName) {
        const std::optional<nlohmann::json> j = LoadJson(fileName);
        if (!j) return std::nullopt;
        T record{};
        if (!ReadRecord(fileName, *j, record)) return std::nullopt;
        return record;
    }

    // The parsed file: an object, or none (missing quietly; unreadable kept aside).
    std::optional<nlohmann::json> LoadJson(std::string_view fileName);
    // Fills `record` from the parsed file leniently (wrongly typed members logged in one line).
    // False when `j` is not a T at all; the file is then kept aside.
    template <class T>
    bool ReadRecord(std::string_view fileName, const nlohmann::json& j, T& record) {
        std::vector<std::string> ignored;
        if (!JsonRecord::Read(j, record, &ignored)) {
            KeepAside(fileName, "the text is not a record of the expected kind");
            return false;
        }
        if (!ignored.empty()) ReportIgnored(fileName, ignored);
        return true;
    }
    bool SaveText(std::string_view fileName, const std::string& text);

    // For owners that find a readable file is no saved state of theirs (a game file without
    // gates): renames it to "<name>.corrupt" before a new state overwrites it; one log line.
    void KeepAside(std::string_view fileName, const std::string& why);

private:
    // False (and a log line) for names that would leave the save folder.
    static bool validName(std::string_view fileName);
    static void ReportIgnored(std::string_view fileName, const std::vector<std::string>& ignored);
};

} // namespace prison
