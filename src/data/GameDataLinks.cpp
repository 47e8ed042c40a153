// Stand-ins for the save files, clock, texts, preferences and line economy the game state uses.
#include "data/GameDataLinks.h"

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/GameGamePlayerPrefsKey.h"
#include "framework/GamePlayerPrefs.h"
#include "framework/Localization.h"
#include "framework/SaveDataMgr.h"

namespace prison {
namespace {

// Passes the game state's requests on to the services that serve them: save files, device clock,
// texts and preferences. Questions about production lines go instead through a shared set of
// callbacks held by lineEconomy(), and a query whose callback is not set returns a fixed fallback.
// A world reset empties that set, so the callbacks have to be installed again afterwards.
constexpr std::string_view kUserGuideComplete = GameGamePlayerPrefsKey::UserGuideComplete;

// Renames the file so that a later save under the same name does not overwrite its contents. A
// failed rename is reported through ec and logged, not thrown.
void keepAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = path;
    // Appends to the file name itself, so "a.json" becomes "a.json.corrupt"; the / operator would
    // add a path level instead.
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

// True while the reset hook is registered. The hook clears it, so the next lineEconomy() call
// registers a new one.
bool resetRegistered = false;

}  // namespace

std::string GameDataLinks::SaveFolder() { return SaveDataMgr::getInstance()->savePath; }

std::optional<nlohmann::json> GameDataLinks::LoadSaveFile(std::string_view fileName) {
    std::optional<nlohmann::json> j = SaveDataMgr::getInstance()->LoadJson(fileName);
    // Valid JSON such as [1, 2] or 5 still gets here but has no named members to read, so it is
    // set aside and reported as no data.
    if (j && !j->is_object()) {
        keepAside(SaveFolder() + std::string(fileName), "the text is not a record of the expected kind");
        return std::nullopt;
    }
    return j;
}

bool GameDataLinks::SaveFile(std::string_view fileName, const nlohmann::ordered_json& j) {
    // The save files' writer takes the plain JSON type; members then come out in name order.
    return SaveDataMgr::getInstance()->SaveJson(fileName, nlohmann::json(j));
}

// Rounds down to whole seconds: 12.9 gives 12, and -0.5 gives -1 where the cast alone would give
// 0.
int64_t GameDataLinks::Now() {
    // Network correction arrives with the game clock service; the device clock is tamper-resistant.
    return static_cast<int64_t>(std::floor(engine::DeviceClock::UtcNowSeconds()));
}

std::string GameDataLinks::Text(std::string_view key) { return Localization::Get(key); }

std::string GameDataLinks::Format(std::string_view text, const std::vector<std::string>& args) {
    return Localization::Format(text, args);
}

int GameDataLinks::UserGuideComplete() { return GamePlayerPrefs::GetInt(kUserGuideComplete, 0); }
void GameDataLinks::SetUserGuideComplete(int value) { GamePlayerPrefs::SetInt(kUserGuideComplete, value); }

GameDataLinks::LineEconomy& GameDataLinks::lineEconomy() {
    static LineEconomy links;
    if (!resetRegistered) {
        resetRegistered = true;
        // Assigning an empty set keeps the object in place, so references returned earlier stay
        // valid.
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

// Without a callback the result is -1, which stays distinct from a level of 0.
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
