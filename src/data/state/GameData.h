// The player's saved state: wallet, prison, gates, cells and task progress ("gamedata.json").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/storage/JsonRecord.h"

namespace prison {

// Wallet record. `playerDollars` is the wallet's decimal text as of the last save; the live
// balance is GameDataMgr's BigInteger. `playerDiamonds` is the live diamond count.
struct PlayerItem {
    // A wallet text longer than this is no state the game wrote (the largest finite offer has
    // 309 digits): the file counts as unreadable.
    static constexpr size_t kMaxDollarDigits = 10000;

    std::string playerDollars = "800";
    int playerDiamonds = 0;

    bool operator==(const PlayerItem&) const = default;
    PRISON_JSON_FIELDS(playerDollars, playerDiamonds)
};

// Prison record.
struct JailItem {
    int jailConstructLv = 0;     // renovation level, 0..5
    int jailLv = 0;              // prison (security) level, 0..10
    int jailAcId = -1;           // running marketing activity, -1 = none
    int64_t jailAcBeginTime = 0; // game-clock second the activity began (64-bit: past 2038)

    bool operator==(const JailItem&) const = default;
    PRISON_JSON_FIELDS(jailConstructLv, jailLv, jailAcId, jailAcBeginTime)
};

// One built gate, stored under the decimal text of its `gateId`.
struct GateItem {
    int gateId = 0; // 0..5, the number of gates when it was built
    int gateLv = 0; // 0..49

    bool operator==(const GateItem&) const = default;
    PRISON_JSON_FIELDS(gateId, gateLv)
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

    // The file's members, in this order. Reading is lenient (framework/storage/JsonRecord.h);
    // whether the file is a game at all (its `gateDic`) and the ranges of the tables are
    // checked by GameDataMgr.
    PRISON_JSON_FIELDS(playerItem, jailItem, gateDic, ceilLv, adsTargetTimes, vendTargetTimes, adsTimes, vendTimes,
                       taskCursor, curTasks, taskIDs, taskComplateIDs, taskLinquList, unfinishedTaskList)
};

} // namespace prison
