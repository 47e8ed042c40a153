// What the game state asks of its neighbouring services, in one place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/state/GameData.h"

namespace prison {

// Each call below is one operation of another part of the game. The line-economy queries go to
// PLDataMgr::Instance unless replaced (tests); replacements are cleared with every world reset.
class GameDataLinks {
public:
    // "gamedata.json" in the save files' folder (SaveDataMgr). Load: the parsed file, an object;
    // none for a missing file and for an unreadable one (kept aside first, one log line). Read:
    // the record from it, leniently; false when it is not one (kept aside). KeepSaveFileAside:
    // for a readable file that is no game. Save: atomic; false and a log line on failure.
    static std::optional<nlohmann::json> LoadSaveFile(std::string_view fileName);
    static bool ReadSaveFile(std::string_view fileName, const nlohmann::json& j, GameData& out);
    static void KeepSaveFileAside(std::string_view fileName, const std::string& why);
    static bool SaveFile(std::string_view fileName, const GameData& data);
    static std::string SaveFolder();

    // Keyed texts of the current language (Localization::Get).
    static std::string Text(std::string_view key);
    // "{0}", "{1}", ... replaced in order.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);

    // Preference `UserGuideComplete` (1 once the new-player tutorial is finished).
    static int UserGuideComplete();
    static void SetUserGuideComplete(int value);

    // The line economy (economy line numbers 0..10): the scene's PLDataMgr answers. A test may
    // put its own answers here; the game leaves them empty.
    struct LineEconomy {
        std::function<bool(int)> isLineBuilt;         // IsProductLineAlreadyBuild
        std::function<int(int)> lineLevel;            // GetLvOfLine, -1 when not built
        std::function<int(int)> lineStations;         // GetNumOfLine, 0 when not built
        std::function<std::vector<int>()> builtLines; // GetLinesAlreadyBuild (empty = none)
        std::function<void()> resetForNewPlayer;      // InitPLData
    };
    static LineEconomy& lineEconomy();

    static bool IsLineBuilt(int lineNo);
    static int LineLevel(int lineNo);
    static int LineStations(int lineNo);
    static std::vector<int> BuiltLines();
    static void ResetLineEconomyForNewPlayer();
};

} // namespace prison
