// Save files written atomically; unreadable ones kept aside instead of being overwritten.
#include "framework/storage/SaveDataMgr.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/JsonRead.h"

namespace prison {

// Maps file names to paths in one save folder and moves text between the callers and
// engine::AtomicFile. Saving and loading both check the name first, then append it to savePath,
// whose trailing slash makes plain concatenation a valid path. A load passes through a
// size-bounded read, a parse and a test for an object root, and text failing either of the last
// two is set aside with its reason. A folder that cannot be created is reported, but construction
// still completes.
SaveDataMgr::SaveDataMgr() : savePath(engine::Application::persistentDataPath() + "/GameData/") {
    std::error_code ec;
    std::filesystem::create_directories(savePath, ec);
    if (ec) engine::AtomicFile::ReportFailure("save folder " + savePath + " cannot be created: " + ec.message());
}

bool SaveDataMgr::validName(std::string_view fileName) {
    // Both separators are refused whatever the platform, so "a/b" and "a\b" fail while "a.json"
    // passes. An embedded NUL would cut the path short in calls that take C strings.
    const bool ok = !fileName.empty() && fileName != "." && fileName != ".." &&
                    fileName.find_first_of("/\\") == std::string_view::npos &&
                    fileName.find('\0') == std::string_view::npos;
    if (!ok) engine::Debug::LogError("save file name refused: \"" + std::string(fileName) + "\"");
    return ok;
}

bool SaveDataMgr::SaveText(std::string_view fileName, const std::string& text) {
    if (!validName(fileName)) return false;
    std::string error;
    if (!engine::AtomicFile::Write(savePath + std::string(fileName), text, &error)) {
        engine::AtomicFile::ReportFailure("save file " + std::string(fileName) + " not written: " + error +
                                          "; the old file is kept");
        return false;
    }
    return true;
}

std::optional<nlohmann::json> SaveDataMgr::LoadJson(std::string_view fileName) {
    if (!validName(fileName)) return std::nullopt;
    const std::optional<std::string> text =
        engine::AtomicFile::ReadOrKeepAside(savePath + std::string(fileName), kMaxFileBytes);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<nlohmann::json> j = engine::ParseJson(*text, &error);
    // Text such as "[1, 2]" parses without a failure to describe, so the reason is supplied here;
    // a failed parse keeps the parser's message.
    if (j && !j->is_object()) error = "the text is not a record of the expected kind";
    if (!j || !j->is_object()) {
        KeepAside(fileName, error);
        return std::nullopt;
    }
    return j;
}

void SaveDataMgr::KeepAside(std::string_view fileName, const std::string& why) {
    engine::AtomicFile::KeepAside(savePath + std::string(fileName), why);
}

void SaveDataMgr::ReportIgnored(std::string_view fileName, const std::vector<std::string>& ignored) {
    engine::Debug::LogWarning("save file " + std::string(fileName) + ": " + std::to_string(ignored.size()) +
                              " member(s) of the wrong type left at their defaults or dropped (" +
                              JsonRecord::ListPaths(ignored) + ")");
}

} // namespace prison
