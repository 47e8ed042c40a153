// JSON save files in the "GameData" folder of the persistent-data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/singletons/BaseMgr.h"
#include "framework/storage/JsonRecord.h"

namespace prison {

// Records map to JSON by field name: declare them with PRISON_JSON_FIELDS (framework/JsonRecord.h).
//
// SaveByJson never leaves a half-written file: the text goes to a temporary file that is
// flushed and renamed over the old one. Any failure (a record that cannot be turned into JSON,
// a write that fails part-way, a bad file name) is logged, returns false and leaves the old
// file as it was. Invalid UTF-8 in strings is written as U+FFFD and non-finite numbers as null,
// so whatever is written reads back.
//
// LoadByJson returns none for a missing file (no log line) and for a file that cannot be read
// or is not a T; such a file is first renamed to "<name>.corrupt" (replacing an older one) so
// that the next save cannot destroy it, and one log line says so. Members that are missing,
// null or of the wrong type keep the record's defaults (the wrong ones are logged).
class SaveDataMgr : public BaseMgr<SaveDataMgr> {
public:
    // Sets savePath from the persistent-data folder and creates the folder.
    SaveDataMgr();

    std::string savePath;

    template <class T>
    bool SaveByJson(std::string_view fileName, const T& record) {
        std::string text;
        try {
            JsonRecord::WriteText(record, text);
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
        const std::optional<std::string> text = LoadText(fileName);
        if (!text) return std::nullopt;
        T record{};
        std::vector<std::string> ignored;
        std::string error;
        if (!JsonRecord::ReadText(*text, record, &ignored, &error)) {
            KeepAside(fileName, error);
            return std::nullopt;
        }
        if (!ignored.empty()) ReportIgnored(fileName, ignored);
        return record;
    }

    // The JSON forms that the templates above use.
    bool SaveJson(std::string_view fileName, const nlohmann::json& j);
    bool SaveText(std::string_view fileName, const std::string& text);
    std::optional<nlohmann::json> LoadJson(std::string_view fileName);
    // The file's text; none when it is missing (quietly) or unreadable (kept aside).
    std::optional<std::string> LoadText(std::string_view fileName);

private:
    // False (and a log line) for names that would leave the save folder.
    static bool validName(std::string_view fileName);
    void KeepAside(std::string_view fileName, const std::string& why);
    static void ReportIgnored(std::string_view fileName, const std::vector<std::string>& ignored);
};

} // namespace prison
