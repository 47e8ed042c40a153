// Stand-ins for the save files, clock, texts, preferences and line economy the game state uses.
#include "data/GameDataLinks.h"

#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/GamePlayerPrefs.h"

namespace prison {
namespace {

constexpr std::string_view kUserGuideComplete = "UserGuideComplete";

void keepAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        engine::Debug::LogError("save file " + path.filename().string() + " unreadable (" + why +
                                ") and could not be kept aside: " + ec.message() + "; starting from defaults");
    else
        engine::Debug::LogError("save file " + path.filename().string() + " unreadable (" + why + "), kept aside as " +
                                aside.filename().string() + "; starting from defaults");
}

bool validName(std::string_view fileName) {
    const bool ok = !fileName.empty() && fileName != "." && fileName != ".." &&
                    fileName.find_first_of("/\\") == std::string_view::npos &&
                    fileName.find('\0') == std::string_view::npos;
    if (!ok) engine::Debug::LogError("save file name refused: \"" + std::string(fileName) + "\"");
    return ok;
}

bool resetRegistered = false;

}  // namespace

std::string GameDataLinks::SaveFolder() { return engine::Application::persistentDataPath() + "/GameData/"; }

std::optional<nlohmann::json> GameDataLinks::LoadSaveFile(std::string_view fileName) {
    if (!validName(fileName)) return std::nullopt;
    const std::filesystem::path path = SaveFolder() + std::string(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) {
        keepAside(path, "the file cannot be read");
        return std::nullopt;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        keepAside(path, e.what());
        return std::nullopt;
    }
    if (!j.is_object()) {
        keepAside(path, "the text is not a record of the expected kind");
        return std::nullopt;
    }
    return j;
}

bool GameDataLinks::SaveFile(std::string_view fileName, const nlohmann::ordered_json& j) {
    if (!validName(fileName)) return false;
    std::string text;
    try {
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Debug::LogError("save file " + std::string(fileName) + " not written: " + e.what() + "; the old file is kept");
        return false;
    }
    std::string error;
    if (!engine::AtomicFile::Write(SaveFolder() + std::string(fileName), text, &error)) {
        engine::Debug::LogError("save file " + std::string(fileName) + " not written: " + error + "; the old file is kept");
        return false;
    }
    return true;
}

int64_t GameDataLinks::Now() {
    // Network correction arrives with the game clock service; the device clock is tamper-resistant.
    return static_cast<int64_t>(std::floor(engine::DeviceClock::UtcNowSeconds()));
}

std::string GameDataLinks::Text(std::string_view key) {
    // Until the language table is wired in, a key stands for its own text.
    return std::string(key);
}

std::string GameDataLinks::Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 6) {
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < text.size() && text[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

int GameDataLinks::UserGuideComplete() { return GamePlayerPrefs::GetInt(kUserGuideComplete, 0); }
void GameDataLinks::SetUserGuideComplete(int value) { GamePlayerPrefs::SetInt(kUserGuideComplete, value); }

GameDataLinks::LineEconomy& GameDataLinks::lineEconomy() {
    static LineEconomy links;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::World::OnReset([] {
            links = LineEconomy{};
            resetRegistered = false;
        });
    }
    return links;
}

bool GameDataLinks::IsLineBuilt(int lineNo) {
    auto& l = lineEconomy();
    return l.isLineBuilt ? l.isLineBuilt(lineNo) : false;
}

int GameDataLinks::LineLevel(int lineNo) {
    auto& l = lineEconomy();
    return l.lineLevel ? l.lineLevel(lineNo) : -1;
}

int GameDataLinks::LineStations(int lineNo) {
    auto& l = lineEconomy();
    return l.lineStations ? l.lineStations(lineNo) : 0;
}

std::vector<int> GameDataLinks::BuiltLines() {
    auto& l = lineEconomy();
    return l.builtLines ? l.builtLines() : std::vector<int>{};
}

void GameDataLinks::ResetLineEconomyForNewPlayer() {
    auto& l = lineEconomy();
    if (l.resetForNewPlayer) l.resetForNewPlayer();
}

}  // namespace prison
