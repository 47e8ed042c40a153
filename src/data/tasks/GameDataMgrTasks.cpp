// The game state's task operations: new-game set-up, progress, the latched check, claiming, issuing.
#include <algorithm>
#include <climits>

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/Log.h"
#include "framework/events/EventCenter.h"

namespace prison {
namespace {

// Runs the tasks kept in the game data: a fixed row of current slots where -1 means free, the
// claimed ids, the ids still to hand out, and counters that ad and vending tasks share. Progress
// is read from the game state on request, and completion follows from it. A claim pays, uses up
// the shared counter, closes the gap in the slots and then issues a successor into the free one.
// The slots must be set up or loaded before anything is checked or claimed.
bool inTable(int id) { return id >= 0 && id < TaskConfig::kTaskCount; }

// Does not check the id, so callers test inTable first or pass an id known to be in the table.
const JailTask& task(int id) { return TaskConfig::tasks()[static_cast<size_t>(id)]; }

bool isLineTask(int type) { return type == 2 || type == 3; }

} // namespace

// Makes the first MaxTaskCoop tasks current. Their targets are added to the stored totals, so this
// belongs on fresh data. The unfinished list may still contain the current ids; IssueNextTask
// drops them before it chooses.
void GameDataMgr::InitTaskData() {
    data.curTasks.assign(MaxTaskCoop, -1);
    for (int i = 0; i < MaxTaskCoop; ++i) {
        data.curTasks[static_cast<size_t>(i)] = i;
        addTargetOf(i, +1);
    }
    data.taskCursor = MaxTaskCoop;
    if (data.unfinishedTaskList.empty())
        for (int id = 0; id < TaskConfig::kTaskCount; ++id) data.unfinishedTaskList.push_back(id);
}

void GameDataMgr::RefillUnfinishedTasks() {
    data.unfinishedTaskList.clear();
    for (int id = 0; id < TaskConfig::kTaskCount; ++id)
        if (!isTaskCurrent(id) && !isTaskClaimed(id)) data.unfinishedTaskList.push_back(id);
}

// Free slots are at the end and stay free only once the task bar has handed out the whole
// table (every task done, or the cursor at its end). A loaded file with free slots before then
// gets them filled as the task bar would: the next unclaimed tasks from the cursor on.
void GameDataMgr::FillFreeTaskSlots() {
    int next = data.taskCursor;
    for (int& slot : data.curTasks) {
        if (slot != -1) continue;
        while (next < TaskConfig::kTaskCount && (isTaskClaimed(next) || isTaskCurrent(next))) ++next;
        // The table is used up, so this slot and the ones after it stay free.
        if (next >= TaskConfig::kTaskCount) return;
        slot = next;
        // With the cursor at 7 and task 7 already claimed, the slot gets 8 and the cursor becomes
        // 9.
        data.taskCursor = next + 1;
        std::erase(data.unfinishedTaskList, next);
        engine::Debug::LogWarning("gamedata.json: curTasks: a slot free before the end of the task list; task " +
                                  std::to_string(next) + " handed out");
    }
}

bool GameDataMgr::isTaskClaimed(int taskId) const {
    return std::find(data.taskLinquList.begin(), data.taskLinquList.end(), taskId) != data.taskLinquList.end();
}

bool GameDataMgr::isTaskCurrent(int taskId) const {
    return std::find(data.curTasks.begin(), data.curTasks.end(), taskId) != data.curTasks.end();
}

void GameDataMgr::addTargetOf(int taskId, int sign) {
    if (!inTable(taskId)) return;
    const JailTask& t = task(taskId);
    if (t.taskType == 9) data.adsTargetTimes += sign * t.targetN;
    if (t.taskType == 7) data.vendTargetTimes += sign * t.targetN;
}

// Splits the shared counter among current tasks of one type, earlier slots first. With adsTimes 5
// and ad tasks 4 (target 3) and 9 (target 4) current in that order, task 4 sees 5 and task 9 sees
// 5 - 3 = 2.
int GameDataMgr::GetTaskShare(const JailTask& t) const {
    const int counter = t.taskType == 9 ? data.adsTimes : data.vendTimes;
    int share = counter;
    if (counter > 0) {
        for (int e : data.curTasks) {
            if (e >= t.taskId) break;
            if (e >= 0 && inTable(e) && task(e).taskType == t.taskType) share -= task(e).targetN;
        }
    }
    return std::max(share, 0);
}

int GameDataMgr::GetTaskProgress(const JailTask& t) const {
    switch (t.taskType) {
    // Tasks number the lines from 1, the links from 0.
    case 1: return GameDataLinks::IsLineBuilt(t.lineNo - 1) ? 1 : 0;
    case 2: return GameDataLinks::LineLevel(t.lineNo - 1);
    case 3: return GameDataLinks::LineStations(t.lineNo - 1);
    case 4: return GetLvOfCeil();
    case 5: return GetLvOfJail();
    case 6: return GetNumOfGates();
    case 7:
    case 9: return GetTaskShare(t);
    case 8: return GetJailConstructLv();
    default: return 0;
    }
}

bool GameDataMgr::IsTaskComplete(const JailTask& t) const {
    const int p = GetTaskProgress(t);
    switch (t.taskType) {
    case 1: return p == 1;
    case 2:
    case 4:
    // These levels are compared as stored, one below the level shown: a target of 10 is met at
    // stored level 9.
    case 5: return p >= t.targetN - 1;
    case 3:
    case 6:
    case 7:
    case 8:
    case 9: return p >= t.targetN;
    default: return false;
    }
}

// Once true, the answer is kept without looking at the tasks again until ClaimTaskAward clears it.
bool GameDataMgr::CheckTaskFetchState() {
    if (bFetchState) return true;
    for (int id : data.curTasks) {
        // Free slots are at the end, so no task follows the first one.
        if (id < 0) return false;
        bFetchState = inTable(id) && IsTaskComplete(task(id));
        if (bFetchState) return true;
    }
    return false;
}

bool GameDataMgr::IsTaskDone() const {
    return data.taskCursor >= TaskConfig::kTaskCount - 1 &&
           data.taskLinquList.size() >= static_cast<size_t>(TaskConfig::kTaskCount);
}

// Lists the unclaimed ids in table order, including those that are current.
std::vector<int> GameDataMgr::DealTaskData() const {
    std::vector<int> ids;
    for (int id = 0; id < TaskConfig::kTaskCount; ++id)
        if (!isTaskClaimed(id)) ids.push_back(id);
    return ids;
}

void GameDataMgr::DropIssuedFromUnfinished() {
    auto& list = data.unfinishedTaskList;
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](int id) { return isTaskCurrent(id) || isTaskClaimed(id); }),
        list.end());
}

// Needs a free slot, which ClaimTaskAward makes just before the call. Returns the issued id, or -1
// when no task is left or no slot is free.
int GameDataMgr::IssueNextTask() {
    // A claimed task stays out of the list whichever screen claimed it, so it is never paid twice.
    DropIssuedFromUnfinished();
    auto& list = data.unfinishedTaskList;
    if (list.empty()) return -1;
    auto freeSlot = std::find(data.curTasks.begin(), data.curTasks.end(), -1);
    if (freeSlot == data.curTasks.end()) {
        engine::Debug::LogWarning("GameDataMgr: no free task slot; nothing issued");
        return -1;
    }

    // Two tasks on one line's level or workers, or two vending tasks, are not current together.
    auto suits = [this](int id) {
        if (!inTable(id)) return false;
        const JailTask& c = task(id);
        // Only line-level, worker and vending tasks can clash; other types fit beside anything.
        if (!isLineTask(c.taskType) && c.taskType != 7) return true;
        for (int cur : data.curTasks) {
            if (!inTable(cur)) continue;
            const JailTask& k = task(cur);
            if (k.lineNo != c.lineNo) continue;
            if (isLineTask(c.taskType) || isLineTask(k.taskType) || (c.taskType == 7 && k.taskType == 7)) return false;
        }
        return true;
    };
    auto chosen = std::find_if(list.begin(), list.end(), suits);
    // When every remaining task clashes, the first one is issued anyway, so the slot does not stay
    // empty.
    if (chosen == list.end()) chosen = list.begin();
    // Read before the erase, which invalidates the iterator.
    const int id = *chosen;
    list.erase(chosen);
    *freeSlot = id;
    ++data.taskCursor;
    addTargetOf(id, +1);
    return id;
}

bool GameDataMgr::ClaimTaskAward(int taskId, int* issuedId) {
    if (issuedId) *issuedId = -1;
    if (!inTable(taskId) || !isTaskCurrent(taskId)) {
        engine::Debug::LogWarning("GameDataMgr: task " + std::to_string(taskId) + " is not current; nothing claimed");
        return false;
    }
    if (isTaskClaimed(taskId)) {
        engine::Debug::LogWarning("GameDataMgr: task " + std::to_string(taskId) + " was already claimed");
        return false;
    }
    const JailTask& t = task(taskId);
    // Tested afresh, because the latched flag does not say which task is complete.
    if (!IsTaskComplete(t)) {
        engine::Debug::LogWarning("GameDataMgr: task " + std::to_string(taskId) + " is not complete; nothing claimed");
        return false;
    }

    AddPlayerDiamonds(t.award);
    if (t.taskType == 9) {
        data.adsTargetTimes = std::max(0, data.adsTargetTimes - t.targetN);
        // Takes out only this task's part. With adsTimes 5 and a target of 3, 2 remain for the
        // next ad task, the same share it had before the claim.
        data.adsTimes = std::max(0, data.adsTimes - t.targetN);
    } else if (t.taskType == 7) {
        data.vendTargetTimes = std::max(0, data.vendTargetTimes - t.targetN);
        data.vendTimes = std::max(0, data.vendTimes - t.targetN);
    }
    // Must come before IssueNextTask, which uses this list to keep the claimed task from being
    // issued again.
    data.taskLinquList.push_back(taskId);

    std::vector<int> rebuilt;
    rebuilt.reserve(MaxTaskCoop);
    // Keeps the other tasks in order and leaves the last slot free: with three slots, claiming 5
    // from 4, 5, 6 gives 4, 6, -1.
    for (int id : data.curTasks)
        if (id != taskId && rebuilt.size() + 1 < static_cast<size_t>(MaxTaskCoop)) rebuilt.push_back(id);
    rebuilt.resize(MaxTaskCoop, -1);
    rebuilt.back() = -1;
    data.curTasks = std::move(rebuilt);

    // Another task may be complete too, so the next check has to look at all slots again.
    bFetchState = false;
    const int issued = IssueNextTask();
    if (issuedId) *issuedId = issued;
    // Sent last, so that listeners find the new slots, counters and claimed list in place.
    EventCenter::Send<EventDefine::OneTaskAwardFetched>();
    return true;
}

void GameDataMgr::OnAdsWatched() {
    // Capped at the summed targets of the ad tasks, so views do not pile up in advance: with a
    // total of 0 nothing is counted.
    if (data.adsTimes < data.adsTargetTimes) ++data.adsTimes;
    RefreshTaskIcon();
}

void GameDataMgr::OnVendFetched() {
    // Same cap as for ads, against the vending total.
    if (data.vendTimes < data.vendTargetTimes) ++data.vendTimes;
    RefreshTaskIcon();
}

} // namespace prison
