// What a headless run tells the player: the prison as the game scene started it and as the run left it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace prison {

// The player's view of the running prison at one moment. Counts are what the scene holds
// (gates and cells laid out) and what the economy has built (lines and their workstations).
struct PrisonState {
    std::string wallet;       // big-number text with "$"
    std::string walletDigits; // the wallet's exact decimal digits
    std::string incomePerMin; // big-number text with "$", the lines' total income per minute
    int diamonds = 0;
    int prisonLevel = 0;     // as the player sees it, 1..11
    int renovationLevel = 0; // 0..5
    int inPrison = 0;        // admitted prisoners
    int capacity = 0;        // places at the cell level
    int gates = 0;
    int cells = 0; // cells laid out
    int beds = 0;  // their beds (each cell build adds one)
    int lines = 0;
    int workstations = 0;
    std::string offer;         // the open welcome-back offer ("" when none)
    long long awaySeconds = 0; // the absence that offer pays for

    // Reads the live game scene; none outside it (or before its managers exist).
    static std::optional<PrisonState> Read();
};

// Watches a run: the prisoners released, and the prison at the first frame of the game scene
// (the saved game as the rebuild laid it out, with the welcome-back offer of the absence).
class RunSummary {
public:
    // Starts counting releases (call after the world's reset; the count spans scene loads).
    void Begin();
    // After every frame: takes the start state once the game scene's managers have started.
    void AfterFrame();
    // The lines of the summary, to `out`.
    void Print(std::FILE* out) const;

    const std::optional<PrisonState>& startState() const { return start_; }
    // The game scene was loaded during the run.
    bool reachedGame() const { return seenGame_; }
    int served() const;

private:
    bool seenGame_ = false;
    std::optional<PrisonState> start_;
};

} // namespace prison
