// The save files, clock, texts, preferences and line economy the game state uses.
#include "data/state/GameDataLinks.h"

#include <filesystem>

#include "data/economy/PLDataMgr.h"
#include "engine/Log.h"
#include "engine/WorldLocal.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/storage/SaveDataMgr.h"

namespace prison {
namespace {

// Gives the game state one static front door to its neighbours: save files, texts, the tutorial
// preference and the line economy. File, text and preference calls pass straight to their
// managers. Each line query first tries its own replacement function in the shared LineEconomy,
// then the scene's PLDataMgr, and falls back to a "nothing built" answer when there is neither.
constexpr std::string_view kUserGuideComplete = GameGamePlayerPrefsKey::UserGuideComplete;

} // namespace

std::string GameDataLinks::SaveFolder() { return SaveDataMgr::getInstance()->savePath; }

std::optional<nlohmann::json> GameDataLinks::LoadSaveFile(std::string_view fileName) {
    return SaveDataMgr::getInstance()->LoadJson(fileName);
}

bool GameDataLinks::ReadSaveFile(std::string_view fileName, const nlohmann::json& j, GameData& out) {
    return SaveDataMgr::getInstance()->ReadRecord(fileName, j, out);
}

void GameDataLinks::KeepSaveFileAside(std::string_view fileName, const std::string& why) {
    SaveDataMgr::getInstance()->KeepAside(fileName, why);
}

bool GameDataLinks::SaveFile(std::string_view fileName, const GameData& data) {
    return SaveDataMgr::getInstance()->SaveByJson(fileName, data);
}

std::string GameDataLinks::Text(std::string_view key) { return Localization::Get(key); }

std::string GameDataLinks::Format(std::string_view text, const std::vector<std::string>& args) {
    return Localization::Format(text, args);
}

int GameDataLinks::UserGuideComplete() { return GamePlayerPrefs::GetInt(kUserGuideComplete, 0); }
void GameDataLinks::SetUserGuideComplete(int value) { GamePlayerPrefs::SetInt(kUserGuideComplete, value); }

GameDataLinks::LineEconomy& GameDataLinks::lineEconomy() {
    static engine::WorldLocal<LineEconomy> links;
    return links.get();
}

// Without a replacement and without a line-economy manager in the scene no line is built.
bool GameDataLinks::IsLineBuilt(int lineNo) {
    auto& l = lineEconomy();
    // Each function is tested on its own, so one query can be replaced while the others still go
    // to the manager.
    if (l.isLineBuilt) return l.isLineBuilt(lineNo);
    PLDataMgr* pl = PLDataMgr::Instance.get();
    return pl && pl->IsProductLineAlreadyBuild(lineNo);
}

int GameDataLinks::LineLevel(int lineNo) {
    auto& l = lineEconomy();
    if (l.lineLevel) return l.lineLevel(lineNo);
    PLDataMgr* pl = PLDataMgr::Instance.get();
    // With no manager the answer is -1, the same as for a line that is not built; a caller cannot
    // tell the two apart.
    return pl ? pl->GetLvOfLine(lineNo) : -1;
}

int GameDataLinks::LineStations(int lineNo) {
    auto& l = lineEconomy();
    if (l.lineStations) return l.lineStations(lineNo);
    PLDataMgr* pl = PLDataMgr::Instance.get();
    return pl ? pl->GetNumOfLine(lineNo) : 0;
}

std::vector<int> GameDataLinks::BuiltLines() {
    auto& l = lineEconomy();
    if (l.builtLines) return l.builtLines();
    PLDataMgr* pl = PLDataMgr::Instance.get();
    if (!pl) return {};
    // The manager may answer with no list at all; that becomes an empty vector, so callers need
    // only one test for "no lines".
    return pl->GetLinesAlreadyBuild().value_or(std::vector<int>{});
}

void GameDataLinks::ResetLineEconomyForNewPlayer() {
    auto& l = lineEconomy();
    if (l.resetForNewPlayer) {
        l.resetForNewPlayer();
        return;
    }
    // A missing manager is logged and the call returns normally, so GameDataMgr::Start still goes
    // on to open the tutorial.
    if (PLDataMgr* pl = PLDataMgr::Instance.get())
        pl->InitPLData();
    else
        engine::Debug::LogError("GameDataMgr: no line economy to reset for the new player");
}

} // namespace prison
