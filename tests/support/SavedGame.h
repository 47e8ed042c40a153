// Test fixture: a saved game past the tutorial, written to the save folder before the game scene starts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace prison::testing {

// What the player's files and preferences hold. Write() puts "gamedata.json" (and
// "pldata.json" when `lines` is not empty) in the save folder and sets the preferences of a
// finished tutorial with the build counts; the game scene built after it rebuilds from them.
struct SavedGame {
    std::vector<int> gateLevels{0}; // one entry per built gate
    int gateCount = -1;             // preference GateCount; -1 = as many as gateLevels
    int cellBuildCount = 1;         // preference CellBuildCount
    int ceilLv = 0;
    std::map<int, int> lines; // economy line number -> workstations (NumOfLine)
    std::string dollars = "800";
    int diamonds = 0;
    int jailLv = 0;
    int jailConstructLv = 0;
    int jailAcId = -1;
    long long jailAcBeginTime = 0;

    void Write() const;
};

} // namespace prison::testing
