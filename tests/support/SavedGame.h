// Save folders of a player whose tutorial is finished, written through the game's own records and stores.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace prison::testing {

// What the player has built. Levels are stored levels (0-based), as in the save files.
struct SavedPrison {
    struct Line {
        int lineNo = 0;
        int level = 0;    // LineLv
        int timeLv = 0;   // TimeLv
        int stations = 1; // NumOfLine
    };
    std::string dollars = "800";
    int diamonds = 0;
    int renovationLevel = 0; // jailConstructLv
    int prisonLevel = 0;     // jailLv
    int cellLevel = 0;       // ceilLv
    int cellBuilds = 1;      // the preference CellBuildCount
    std::vector<int> gateLevels{0};
    std::vector<Line> lines;
};

// Every gate, cell build and line at its limit, the cells at their highest level: the largest
// prison the tables allow.
SavedPrison FullPrison();

// Writes prefs.json (consent given, tutorial finished, the build counts), GameData/gamedata.json
// and GameData/pldata.json of `prison` into `dir`, as the game would have saved them. Leaves the
// persistent-data folder set to `dir`.
void WriteSavedGame(const std::filesystem::path& dir, const SavedPrison& prison);

} // namespace prison::testing
