// The incident mode's pausable timer service, its lists, pause and resume, and its saving.
#include "incidents/model/TwSceneTimeSev.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "framework/timers/TimerQueue.h"

namespace prison {

// Drives the incident mode's countdowns from the component's Update and keeps the lists that
// pausing and saving work on. AddTimer puts a timer in a cache, WorkTimer moves it to the working
// list, fires it when due and clears out stopped ones. A paused timer keeps its leftTime, from
// which DoGoOn builds a new deadline. SaveData copies the time left into the incident records and
// stores them with an end time on the game clock, which goes on while the process is closed.
void TwEvtSave::SetTime() {
    curDataTime =
        TimeNetSev::Instance()->GetTimeFrom1971() + static_cast<int64_t>(static_cast<float>(lefttime) * 0.001f);
}

TwSceneTimeSev* TwSceneTimeSev::Current() { return instance.get(); }

TwSceneTimeSev* TwSceneTimeSev::Instance() {
    // The held component is reused. Otherwise the host object is looked up by name, inactive ones
    // included, and a new one is created when there is none or it is about to be destroyed.
    if (TwSceneTimeSev* held = instance.get()) return held;
    engine::GameObject* host = engine::GameObject::FindIncludingInactive("TwSceneTools");
    if (!host || host->isDestroyPending()) host = engine::GameObject::Create("TwSceneTools");
    TwSceneTimeSev* sev = host->GetComponent<TwSceneTimeSev>();
    if (!sev) sev = host->AddComponent<TwSceneTimeSev>();
    instance = engine::Ref<TwSceneTimeSev>(sev);
    return sev;
}

// ---- timer service ----

int TwSceneTimeSev::takeId() {
    std::lock_guard<std::mutex> lock(TimerIdLock()); // lockObj
    ++timerId;
    for (;;) {
        // The counter wraps before INT_MAX is handed out, so the increments cannot overflow. After
        // a wrap, ids of timers still alive are skipped.
        if (timerId == INT_MAX) timerId = 0;
        if (!IdInUse(timerId)) return timerId;
        ++timerId;
    }
}

bool TwSceneTimeSev::IdInUse(int id) const {
    return std::find(_timerIdLst.begin(), _timerIdLst.end(), id) != _timerIdLst.end();
}

void TwSceneTimeSev::releaseId(int id) {
    auto it = std::find(_timerIdLst.begin(), _timerIdLst.end(), id);
    if (it != _timerIdLst.end()) _timerIdLst.erase(it);
}

int TwSceneTimeSev::AddTimer(Callback callback, float pingTime, TimeUnit timeUnit, int count) {
    std::shared_ptr<ReTimer> t;
    return AddTimer(t, std::move(callback), pingTime, timeUnit, count);
}

int TwSceneTimeSev::AddTimer(std::shared_ptr<ReTimer>& t, Callback callback, float pingTime, TimeUnit timeUnit,
                             int count) {
    const double ms = TimeUnitToMilliseconds(pingTime, timeUnit);
    const int id = takeId();
    t = std::make_shared<ReTimer>();
    t->totalTime = TimerClockMs() + ms;
    t->callEevent = std::move(callback);
    t->count = count;
    t->pingTime = ms;
    t->timerId = id;
    t->leftTime = ms;
    // New timers wait in the cache until the next WorkTimer, so a callback may add timers without
    // disturbing the list being walked.
    _cacheTimerLst.push_back(t);
    _timerIdLst.push_back(id);
    return id;
}

bool TwSceneTimeSev::RemoveTimer(int id) {
    // A working timer is only flagged, because this may be called from a callback during the walk;
    // WorkTimer erases it afterwards. Its id is free at once, and the isStoped test makes a second
    // removal return false.
    for (const auto& t : _workTimerLst)
        if (t->timerId == id && !t->isStoped) {
            t->isStoped = true;
            releaseId(id);
            return true;
        }
    auto it = std::find_if(_cacheTimerLst.begin(), _cacheTimerLst.end(),
                           [id](const std::shared_ptr<ReTimer>& t) { return t->timerId == id; });
    if (it == _cacheTimerLst.end()) return false;
    (*it)->isStoped = true;
    _cacheTimerLst.erase(it);
    releaseId(id);
    return true;
}

// Finds working timers only: one added since the last update is still in the cache and gives
// nullptr.
ReTimer* TwSceneTimeSev::GetTimer(int id) const {
    for (const auto& t : _workTimerLst)
        if (t->timerId == id && !t->isStoped) return t.get();
    return nullptr;
}

void TwSceneTimeSev::DoGoOn(ReTimer& t) {
    // The pause is not counted: with 5000 ms left and the clock at 20000, the new deadline is
    // 25000.
    t.totalTime = TimerClockMs() + t.leftTime;
    t.isPaused = false;
}

void TwSceneTimeSev::Update() { WorkTimer(); }

void TwSceneTimeSev::WorkTimer() {
    for (auto& t : _cacheTimerLst) _workTimerLst.push_back(std::move(t));
    _cacheTimerLst.clear();
    const double now = TimerClockMs();
    // Callbacks only add to _cacheTimerLst, so this list keeps its length during the walk.
    const size_t n = _workTimerLst.size();
    for (size_t i = 0; i < n; ++i) {
        const std::shared_ptr<ReTimer> t = _workTimerLst[i];
        if (t->isPaused || t->isStoped) continue;
        if (t->totalTime > now) {
            // Refreshed on each update while the timer runs, so a pause freezes the value of the
            // last update.
            t->leftTime = t->totalTime - now;
            continue;
        }
        t->leftTime = 0;
        if (t->callEevent) {
            // An exception is logged and goes no further, so the remaining timers are still
            // handled in this update.
            try {
                t->callEevent();
            } catch (const std::exception& e) { LogTimerCallbackError(e.what()); } catch (...) {
                LogTimerCallbackError("unknown error");
            }
        }
        if (t->isStoped) continue; // removed by its own callback: its id is already free
        if (t->count == 1) {
            t->isStoped = true;
            // The id stays taken until the walk is over. A callback that removes this timer later
            // finds it stopped and does not release the id twice.
            _recIdLst.push_back(t->timerId);
        } else {
            // A count of 0 repeats without end, while 3 goes to 2, then 1, and the third firing
            // stops it.
            if (t->count != 0) --t->count;
            // Counted from the old deadline, not from now, so delays do not add up: a 1000 ms
            // timer due at 1000 but fired at 1016 is next due at 2000.
            t->totalTime += t->pingTime;
        }
    }
    std::erase_if(_workTimerLst, [](const std::shared_ptr<ReTimer>& t) { return t->isStoped; });
    for (int id : _recIdLst) releaseId(id);
    _recIdLst.clear();
}

// ---- lists ----

namespace {
void eraseTimer(std::vector<std::shared_ptr<ReTimer>>& lst, const std::shared_ptr<ReTimer>& t) {
    // Compares pointers, not contents, and does nothing when the timer is absent, so removing it
    // twice is harmless.
    auto it = std::find(lst.begin(), lst.end(), t);
    if (it != lst.end()) lst.erase(it);
}
} // namespace

void TwSceneTimeSev::AddReTimer(const std::shared_ptr<ReTimer>& t) { evtReTimerLst.push_back(t); }
void TwSceneTimeSev::ReMoveReTimer(const std::shared_ptr<ReTimer>& t) { eraseTimer(evtReTimerLst, t); }
void TwSceneTimeSev::AddHeroColdTimer(const std::shared_ptr<ReTimer>& t) { heroColdTimerLst.push_back(t); }
void TwSceneTimeSev::RemoveHeroColdTimer(const std::shared_ptr<ReTimer>& t) { eraseTimer(heroColdTimerLst, t); }
void TwSceneTimeSev::Add2EvtLst(const TwEvtSave& rec) { evtSaveLst.push_back(rec); }

void TwSceneTimeSev::Remove2EvtLst(const TwEvtSave& rec) {
    // Full equality would not do: SaveData changes the times in the listed record, while the
    // caller's copy keeps the old ones.
    auto it = std::find_if(evtSaveLst.begin(), evtSaveLst.end(),
                           [&](const TwEvtSave& r) { return r.curTimeId == rec.curTimeId && r.TranformId == rec.TranformId; });
    if (it != evtSaveLst.end()) evtSaveLst.erase(it);
}

// ---- pause, resume, saving ----

void TwSceneTimeSev::SaveData() {
    // The stored list is what the restore reads: until it has, it holds the incidents of the last
    // session and an early save (a focus loss in the first second) must not replace them.
    if (restorePending_) return;
    for (TwEvtSave& rec : evtSaveLst) {
        if (const ReTimer* t = GetTimer(rec.curTimeId)) {
            // Set before SetTime, which reads it: 90500.7 ms left is stored as 90500 and puts the
            // end 90 seconds after the current game clock.
            rec.lefttime = static_cast<int64_t>(t->leftTime);
            rec.SetTime();
        }
    }
    engine::SaveStore::SaveList("TwEvtSave", evtSaveLst);
}

void TwSceneTimeSev::PauseAllEvtTimer() {
    if (curEvtCheckTimer) DoPause(*curEvtCheckTimer);
    for (const auto& t : evtReTimerLst)
        if (t) DoPause(*t);
    for (const auto& t : heroColdTimerLst)
        if (t) DoPause(*t);
}

void TwSceneTimeSev::GoOnAllEvtTimer() {
    if (curEvtCheckTimer) DoGoOn(*curEvtCheckTimer);
    for (const auto& t : evtReTimerLst)
        if (t) DoGoOn(*t);
    for (const auto& t : heroColdTimerLst)
        if (t) DoGoOn(*t);
}

void TwSceneTimeSev::OnAdsPlayOffSetTime() {
    // Once the tutorial is done, only incident countdowns are moved by adsOffSetTime; guard
    // cool-downs and the check timer keep their deadlines.
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) return;
    for (const auto& t : evtReTimerLst)
        if (t && t->totalTime > 1000.0) t->totalTime += adsOffSetTime;
}

} // namespace prison
