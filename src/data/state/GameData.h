// The player's saved state: wallet, prison, gates, cells and task progress ("gamedata.json").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace prison {

// Wallet record. `playerDollars` is the wallet's decimal text as of the last save; the live
// balance is GameDataMgr's BigInteger. `playerDiamonds` is the live diamond count.
struct PlayerItem {
    std::string playerDollars = "800";
    int playerDiamonds = 0;

    bool operator==(const PlayerItem&) const = default;
};

// Prison record.
struct JailItem {
    int jailConstructLv = 0;     // renovation level, 0..5
    int jailLv = 0;              // prison (security) level, 0..10
    int jailAcId = -1;           // running marketing activity, -1 = none
    int64_t jailAcBeginTime = 0; // game-clock second the activity began (64-bit: past 2038)

    bool operator==(const JailItem&) const = default;
};

// One built gate, stored under the decimal text of its `gateId`.
struct GateItem {
    int gateId = 0; // 0..5, the number of gates when it was built
    int gateLv = 0; // 0..49

    bool operator==(const GateItem&) const = default;
};

// Root of "gamedata.json". A default GameData is not a new game: it has no gates and the
// counters at zero; GameDataMgr::InitGameData makes the new-game state.
struct GameData {
    static constexpr int kMaxTaskCoop = 3;

    PlayerItem playerItem;
    JailItem jailItem;
    std::map<std::string, GateItem> gateDic;
    int ceilLv = 0;
    int adsTargetTimes = 0;
    int vendTargetTimes = 0;
    int adsTimes = 0;
    int vendTimes = 0;
    int taskCursor = 0;
    std::vector<int> curTasks = std::vector<int>(kMaxTaskCoop, 0);
    std::vector<int> taskIDs;            // kept empty; nothing reads or writes it
    std::vector<int> taskComplateIDs;    // kept empty; nothing reads or writes it
    std::vector<int> taskLinquList;      // claimed task ids, in claiming order
    std::vector<int> unfinishedTaskList; // ids not yet handed out

    bool operator==(const GameData&) const = default;

    // The file's JSON form, members in the record's order.
    nlohmann::ordered_json ToJson() const;

    // What reading a file found, beside the record itself.
    struct ReadReport {
        bool hasPlayerItem = false;
        bool hasJailItem = false;
        bool hasGateDic = false;
        bool dollarsDefaulted = false; // `playerDollars` was not a decimal integer
        int fixes = 0;                 // values clamped or dropped (each logged once)
    };

    // Reads a parsed file leniently: members missing or of the wrong type (an integer beyond
    // its field's range, a `playerDollars` that is no decimal integer) keep the values of a
    // default GameData, each wrong one with a log line; list elements that are no integer are
    // dropped. The ranges of the tables are checked by GameDataMgr. False when `j` is not an
    // object at all (the caller treats the file as unreadable).
    static bool FromJson(const nlohmann::json& j, GameData& out, ReadReport* report = nullptr);
};

} // namespace prison
