// The player's state on disk: reading "gamedata.json" with its range checks, and saving it.
#include "data/state/GameDataMgr.h"

#include <algorithm>
#include <set>

#include "data/state/GameDataLinks.h"
#include "data/tables/JailConfig.h"
#include "data/tasks/TaskConfig.h"
#include "engine/Log.h"

namespace prison {
namespace {

// Activity begin times beyond this (the last second of year 9999) are not a real clock.
constexpr int64_t kLatestBeginTime = 253402300799;

void loadFix(const std::string& what) { engine::Debug::LogWarning("gamedata.json: " + what); }

bool validActivity(int acid) { return acid >= 0 && acid < JailConfig::kActivityCount; }

// The gate number of a gateDic key ("0".."5", no leading zero), or -1.
int gateNumberOf(const std::string& key) {
    const bool decimal = !key.empty() && key.size() <= 2 &&
                         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                         (key.size() == 1 || key[0] != '0');
    const int number = decimal ? std::stoi(key) : -1;
    return number < GameDataMgr::kMaxGates ? number : -1;
}

} // namespace

// ---- loading -----------------------------------------------------------------------------------

void GameDataMgr::LoadGameData() {
    std::optional<nlohmann::json> j = GameDataLinks::LoadSaveFile(fileName);
    if (!j) {
        InitGameData();
        return;
    }
    // Read leniently: a record that is missing (or not an object) takes its default, so a file without its
    // gates keeps its wallet and levels with gate 0 built again (below). Only a file with none of the game's
    // records holds no game: it is kept aside, since the new game's first save would replace it.
    auto isObject = [&](const char* name) {
        const auto it = j->find(name);
        return it != j->end() && it->is_object();
    };
    if (!isObject("playerItem") && !isObject("jailItem") && !isObject("gateDic")) {
        GameDataLinks::KeepSaveFileAside(fileName, "no wallet, prison or gate record: not a game state");
        engine::Debug::LogWarning("gamedata.json holds no game; a new game starts");
        InitGameData();
        return;
    }
    GameData loaded;
    if (!GameDataLinks::ReadSaveFile(fileName, *j, loaded)) {
        InitGameData();
        return;
    }
    // Records that are there but of which neither the wallet nor any gate can be read (wrongly
    // typed, gates under no gate number) yield no game either: kept aside for the same reason.
    const bool walletRead = isObject("playerItem") && j->at("playerItem").contains("playerDollars") &&
                            j->at("playerItem").at("playerDollars").is_string();
    const bool gateRead = std::any_of(loaded.gateDic.begin(), loaded.gateDic.end(),
                                      [](const auto& gate) { return gateNumberOf(gate.first) >= 0; });
    if (!walletRead && !gateRead) {
        GameDataLinks::KeepSaveFileAside(fileName, "no readable wallet or gate: not a game state");
        engine::Debug::LogWarning("gamedata.json has no readable wallet or gate; a new game starts");
        InitGameData();
        return;
    }
    if (loaded.playerItem.playerDollars.size() > PlayerItem::kMaxDollarDigits) {
        GameDataLinks::KeepSaveFileAside(fileName, "playerDollars holds more than " +
                                                       std::to_string(PlayerItem::kMaxDollarDigits) + " digits");
        InitGameData();
        return;
    }
    data = std::move(loaded);
    // A file written by a failed save may lack these records; the rest of the game is kept.
    if (!isObject("playerItem")) loadFix("no wallet record; a new one is used (800 dollars, no diamonds)");
    if (!isObject("jailItem")) loadFix("no prison record; a new one is used (levels 0, no activity)");
    CheckLoadedData();
}

void GameDataMgr::CheckLoadedData() {
    // The wallet's text: a decimal integer (a negative one is floored when the wallet is set).
    std::string& dollars = data.playerItem.playerDollars;
    if (const std::optional<BigInteger> parsed = BigInteger::TryParse(dollars)) {
        dollars = parsed->ToString();
    } else {
        loadFix("playerDollars \"" + dollars + "\" is not a decimal integer; the wallet starts at 800");
        dollars = PlayerItem{}.playerDollars;
    }

    JailItem& jail = data.jailItem;
    auto clampField = [](int& value, int lo, int hi, const char* name) {
        const int fixedValue = std::clamp(value, lo, hi);
        if (fixedValue != value) {
            loadFix(std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi) + "; set to " + std::to_string(fixedValue));
            value = fixedValue;
        }
    };
    clampField(jail.jailLv, 0, maxJailLv, "jailLv");
    clampField(jail.jailConstructLv, 0, kMaxJailConstructLv, "jailConstructLv");
    clampField(data.ceilLv, 0, maxCeilLv, "ceilLv");
    if (data.playerItem.playerDiamonds < 0) {
        loadFix("playerDiamonds " + std::to_string(data.playerItem.playerDiamonds) + " is negative; set to 0");
        data.playerItem.playerDiamonds = 0;
    }

    if (jail.jailAcId != -1 && !validActivity(jail.jailAcId)) {
        loadFix("jailAcId " + std::to_string(jail.jailAcId) + " is not an activity; no activity runs");
        jail.jailAcId = -1;
        jail.jailAcBeginTime = 0;
    }
    if (jail.jailAcBeginTime < 0 || jail.jailAcBeginTime > kLatestBeginTime) {
        loadFix("jailAcBeginTime " + std::to_string(jail.jailAcBeginTime) + " is not a clock time; no activity runs");
        jail.jailAcId = -1;
        jail.jailAcBeginTime = 0;
    }

    // Gates: keys "0".."5", ids equal to their keys, numbered without gaps (a new gate takes
    // the number of gates as its id), levels 0..maxGateLv.
    std::map<int, GateItem> byNumber;
    for (const auto& [key, gate] : data.gateDic) {
        const int number = gateNumberOf(key);
        if (number < 0) {
            loadFix("gate key \"" + key + "\" is not a gate number 0.." + std::to_string(kMaxGates - 1) + "; dropped");
            continue;
        }
        GateItem g = gate;
        if (g.gateId != number) {
            loadFix("gate \"" + key + "\" has gateId " + std::to_string(g.gateId) + "; set to " + key);
            g.gateId = number;
        }
        clampField(g.gateLv, 0, maxGateLv, ("gate " + key + " gateLv").c_str());
        byNumber[number] = g;
    }
    data.gateDic.clear();
    int next = 0;
    for (auto& [number, gate] : byNumber) {
        if (number != next) {
            loadFix("gate " + std::to_string(number) + " renumbered " + std::to_string(next) + " to close a gap");
            gate.gateId = next;
        }
        data.gateDic[std::to_string(next)] = gate;
        ++next;
    }
    if (data.gateDic.empty()) {
        loadFix("no valid gate; gate 0 is built again");
        data.gateDic["0"] = GateItem{0, 0};
    }

    // Task lists: ids of the table only, each once.
    auto validId = [](int id) { return id >= 0 && id < TaskConfig::kTaskCount; };
    auto cleanList = [&](std::vector<int>& list, const char* name) {
        std::vector<int> kept;
        std::set<int> seen;
        for (int id : list) {
            if (!validId(id)) {
                loadFix(std::string(name) + ": task id " + std::to_string(id) + " is not in the task list; dropped");
            } else if (!seen.insert(id).second) {
                loadFix(std::string(name) + ": task id " + std::to_string(id) + " repeated; dropped");
            } else {
                kept.push_back(id);
            }
        }
        list = std::move(kept);
    };
    cleanList(data.taskLinquList, "taskLinquList");
    cleanList(data.unfinishedTaskList, "unfinishedTaskList");
    if (!data.taskIDs.empty() || !data.taskComplateIDs.empty()) {
        data.taskIDs.clear();
        data.taskComplateIDs.clear();
    }

    if (data.curTasks.size() != static_cast<size_t>(MaxTaskCoop))
        loadFix("curTasks holds " + std::to_string(data.curTasks.size()) + " slots, not " +
                std::to_string(MaxTaskCoop) + "; made " + std::to_string(MaxTaskCoop));
    std::vector<int> current;
    for (size_t i = 0; i < data.curTasks.size(); ++i) {
        const int id = data.curTasks[i];
        if (id == -1) continue;
        if (i >= static_cast<size_t>(MaxTaskCoop)) {
            loadFix("curTasks: task " + std::to_string(id) + " beyond the last slot; dropped");
        } else if (!validId(id)) {
            loadFix("curTasks: task id " + std::to_string(id) + " is not in the task list; slot freed");
        } else if (std::find(current.begin(), current.end(), id) != current.end()) {
            loadFix("curTasks: task " + std::to_string(id) + " repeated; slot freed");
        } else if (isTaskClaimed(id)) {
            loadFix("curTasks: task " + std::to_string(id) + " was already claimed; slot freed");
        } else {
            current.push_back(id);
        }
    }
    const bool hadGap = [&] {
        bool freeSeen = false;
        for (size_t i = 0; i < data.curTasks.size() && i < static_cast<size_t>(MaxTaskCoop); ++i) {
            if (data.curTasks[i] == -1)
                freeSeen = true;
            else if (freeSeen)
                return true;
        }
        return false;
    }();
    if (hadGap) loadFix("curTasks: free slots moved to the end");
    current.resize(MaxTaskCoop, -1);
    data.curTasks = std::move(current);

    clampField(data.taskCursor, 0, TaskConfig::kTaskCount, "taskCursor");
    FillFreeTaskSlots();

    // The shared counters follow the current tasks' targets.
    int vendTarget = 0;
    int adsTarget = 0;
    for (int id : data.curTasks) {
        if (id < 0) continue;
        const JailTask& t = TaskConfig::tasks()[static_cast<size_t>(id)];
        if (t.taskType == 7) vendTarget += t.targetN;
        if (t.taskType == 9) adsTarget += t.targetN;
    }
    if (data.vendTargetTimes != vendTarget) {
        loadFix("vendTargetTimes " + std::to_string(data.vendTargetTimes) + " differs from the current tasks' " +
                std::to_string(vendTarget) + "; set to it");
        data.vendTargetTimes = vendTarget;
    }
    if (data.adsTargetTimes != adsTarget) {
        loadFix("adsTargetTimes " + std::to_string(data.adsTargetTimes) + " differs from the current tasks' " +
                std::to_string(adsTarget) + "; set to it");
        data.adsTargetTimes = adsTarget;
    }
    clampField(data.vendTimes, 0, data.vendTargetTimes, "vendTimes");
    clampField(data.adsTimes, 0, data.adsTargetTimes, "adsTimes");
}

// ---- saving ------------------------------------------------------------------------------------

void GameDataMgr::SaveGamedataFile() {
    data.playerItem.playerDollars = playerDollars.ToString();
    GameDataLinks::SaveFile(fileName, data);
}

void GameDataMgr::SaveData() {
    if (GameDataLinks::UserGuideComplete() == 1) SaveGamedataFile();
}

} // namespace prison
