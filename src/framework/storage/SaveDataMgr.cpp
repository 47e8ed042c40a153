// Save files written atomically; unreadable ones kept aside instead of being overwritten.
#include "framework/storage/SaveDataMgr.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"

namespace prison {
namespace {

// The whole file in one read (save files are read whole, and this is on the load path).
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

} // namespace

SaveDataMgr::SaveDataMgr() : savePath(engine::Application::persistentDataPath() + "/GameData/") {
    std::error_code ec;
    std::filesystem::create_directories(savePath, ec);
    if (ec) engine::Debug::LogError("save folder " + savePath + " cannot be created: " + ec.message());
}

bool SaveDataMgr::validName(std::string_view fileName) {
    const bool ok = !fileName.empty() && fileName != "." && fileName != ".." &&
                    fileName.find_first_of("/\\") == std::string_view::npos &&
                    fileName.find('\0') == std::string_view::npos;
    if (!ok) engine::Debug::LogError("save file name refused: \"" + std::string(fileName) + "\"");
    return ok;
}

bool SaveDataMgr::SaveJson(std::string_view fileName, const nlohmann::json& j) {
    std::string text;
    try {
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Debug::LogError("save file " + std::string(fileName) + " not written: " + e.what() +
                                "; the old file is kept");
        return false;
    }
    return SaveText(fileName, text);
}

bool SaveDataMgr::SaveText(std::string_view fileName, const std::string& text) {
    if (!validName(fileName)) return false;
    std::string error;
    if (!engine::AtomicFile::Write(savePath + std::string(fileName), text, &error)) {
        engine::Debug::LogError("save file " + std::string(fileName) + " not written: " + error +
                                "; the old file is kept");
        return false;
    }
    return true;
}

std::optional<nlohmann::json> SaveDataMgr::LoadJson(std::string_view fileName) {
    const std::optional<std::string> text = LoadText(fileName);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        KeepAside(fileName, e.what());
        return std::nullopt;
    }
}

std::optional<std::string> SaveDataMgr::LoadText(std::string_view fileName) {
    if (!validName(fileName)) return std::nullopt;
    const std::filesystem::path path = savePath + std::string(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt; // a new game: no log line
    const std::optional<std::string> text = readWhole(path);
    if (!text) {
        KeepAside(fileName, "the file cannot be read");
        return std::nullopt;
    }
    return text;
}

void SaveDataMgr::KeepAside(std::string_view fileName, const std::string& why) {
    engine::AtomicFile::KeepAside(savePath + std::string(fileName), why);
}

void SaveDataMgr::ReportIgnored(std::string_view fileName, const std::vector<std::string>& ignored) {
    std::string list;
    for (size_t i = 0; i < ignored.size() && i < 10; ++i) list += (i ? ", " : "") + ignored[i];
    if (ignored.size() > 10) list += ", ...";
    engine::Debug::LogWarning("save file " + std::string(fileName) + ": " + std::to_string(ignored.size()) +
                              " member(s) of the wrong type left at their defaults (" + list + ")");
}

} // namespace prison
