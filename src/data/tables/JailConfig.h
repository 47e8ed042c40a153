// Built-in balance of the prison: security levels, renovations and marketing activities.
#pragma once

#include <array>
#include <string>

namespace prison {

template <class Tables>
class BuiltInTables;

// One prison (security) level.
struct JailLvConfig {
    int prisonerRate = 0;       // prisoners arriving per minute
    double upgradeLvCost = 0.0; // price of the next prison level (0 at the last)
    bool operator==(const JailLvConfig&) const = default;
};

// One renovation level; the multiplier at level R is the product of entries 0..R.
struct JailReConstructConfig {
    double reConstructCost = 0.0; // price of renovating to this level
    int rewardAdditionRatio = 0;  // income factor this level contributes
    std::string title;            // text keys
    std::string detail;
    bool operator==(const JailReConstructConfig&) const = default;
};

// One marketing activity.
struct JailActivityConfig {
    std::string name; // text key
    int costPerSec = 0;
    int totalTime = 0;    // minutes
    int promoteRatio = 0; // arrival boost in percent
    bool operator==(const JailActivityConfig&) const = default;
};

// Static prison tables; built-in on first use, partly overwritten by the CSV loader,
// read-only for everyone else.
class JailConfig {
public:
    static constexpr int kJailLevelCount = 11;  // prison levels 0..10
    static constexpr int kReConstructCount = 7; // renovation levels 0..5, 6 describes beyond
    static constexpr int kActivityCount = 4;

    struct Tables {
        std::array<JailLvConfig, kJailLevelCount> lvConfig;
        std::array<JailReConstructConfig, kReConstructCount> reConstructConfig;
        std::array<JailActivityConfig, kActivityCount> activitiesConfig;
        bool operator==(const Tables&) const = default;
    };

    static const Tables& tables();
    static const std::array<JailLvConfig, kJailLevelCount>& lvConfig() { return tables().lvConfig; }
    static const std::array<JailReConstructConfig, kReConstructCount>& reConstructConfig() {
        return tables().reConstructConfig;
    }
    static const std::array<JailActivityConfig, kActivityCount>& activitiesConfig() {
        return tables().activitiesConfig;
    }

    // Puts the built-in values back (World::Reset does it once edited; the start-up benchmark).
    static void ResetToDefaults();

private:
    friend class CSVHelper;
    static Tables& mutableTables();
    static BuiltInTables<Tables>& store();
    static void FillBuiltIn(Tables& t);
};

} // namespace prison
