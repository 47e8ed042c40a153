// The timer design that the timer services share: parked additions, a per-frame walk, id reuse.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "framework/timers/ReTimer.h"
#include "framework/timers/TimeUnit.h"
#include "framework/timers/Timer.h"

namespace prison {

// The lock around id allocation, one for all timer services.
std::mutex& TimerIdLock();
// Logs a failed callback as "运行回调错误" followed by the error text.
void LogTimerCallbackError(const char* what);
// The service clock: real time since start in milliseconds, unaffected by the game's speed.
double TimerClockMs();

// Records of type Record (Timer, or ReTimer whose leftTime the walk keeps up to date).
//
// Adding parks the record until the next tick, so nothing added during a tick fires in it.
// The tick (WorkTimer, then RecTimerId) walks the running timers in order and fires each due
// one at most once; a repeating timer's next deadline is its previous deadline plus the
// period, so one that has fallen behind fires once a frame until it has caught up.
//
// Callbacks may add, remove and replace timers of the same service during the tick: removed
// records are only marked and dropped after the walk, so no other record is skipped; a record
// replaced during the tick is not examined again in it; a callback that removes or replaces
// its own timer ends that timer's bookkeeping for the tick. Each id is released exactly once:
// by RemoveTimer at once, or by RecTimerId after the last firing.
//
// A timer bound to an owner (a scene object or component) is dropped without firing by the
// first tick that finds its owner destroyed, or on its way to be (its id released with that
// tick), as delayed calls are.
template <class Record>
class TimerQueue {
public:
    using Callback = std::function<void()>;
    static constexpr bool kTracksLeft = std::is_base_of_v<ReTimer, Record>;

    // Returns the new id; `made`, when given, receives the record (its leftTime set to the period);
    // `owner`, when given, binds the timer to that object.
    int Add(Callback callback, float period, TimeUnit unit, int count, std::shared_ptr<Record>* made = nullptr,
            engine::Object* owner = nullptr) {
        const double ms = TimeUnitToMilliseconds(period, unit);
        const int id = takeId();
        auto rec = makeRecord(std::move(callback), ms, count, id);
        if (made) {
            if constexpr (kTracksLeft) rec->leftTime = ms;
            *made = rec;
        }
        _cacheTimerLst.push_back(Slot{rec->totalTime, nextSerial_++, false, std::move(rec),
                                      engine::Ref<engine::Object>(owner), owner != nullptr});
        _timerIdLst.push_back(id);
        return id;
    }

    bool Replace(int id, Callback callback, float period, TimeUnit unit, int count) {
        Slot* slot = find(id);
        if (!slot) return false;
        slot->rec = makeRecord(std::move(callback), TimeUnitToMilliseconds(period, unit), count, id);
        // A replacement keeps the slot's owner binding: the owner scheduled the timer.
        slot->deadline = slot->rec->totalTime;
        slot->serial = nextSerial_++;
        return true;
    }

    bool Remove(int id) {
        bool found = false;
        for (auto it = _workTimerLst.begin(); it != _workTimerLst.end(); ++it) {
            if (it->removed || it->rec->timerId != id) continue;
            if (walking_) {
                it->removed = true;
                hasRemoved_ = true;
            } else {
                _workTimerLst.erase(it);
            }
            found = true;
            break;
        }
        if (!found) {
            auto it = std::find_if(_cacheTimerLst.begin(), _cacheTimerLst.end(),
                                   [id](const Slot& s) { return s.rec->timerId == id; });
            if (it == _cacheTimerLst.end()) return false;
            _cacheTimerLst.erase(it);
        }
        releaseId(id);
        return true;
    }

    void WorkTimer() { WorkTimer(TimerClockMs()); }
    void WorkTimer(double now) {
        if (walking_) return;
        if (!_cacheTimerLst.empty()) {
            for (Slot& s : _cacheTimerLst) _workTimerLst.push_back(std::move(s));
            _cacheTimerLst.clear();
        }
        walking_ = true;
        const uint64_t fresh = nextSerial_; // records made from here on wait for the next tick
        for (size_t i = 0; i < _workTimerLst.size(); ++i) {
            Slot& s = _workTimerLst[i];
            if (s.removed || s.serial >= fresh) continue;
            if (s.bound && ownerGone(s)) {
                s.removed = true;
                hasRemoved_ = true;
                _recIdLst.push_back(s.rec->timerId);
                continue;
            }
            if (now < s.deadline) {
                if constexpr (kTracksLeft) s.rec->leftTime = s.deadline - now;
                continue;
            }
            if constexpr (kTracksLeft) s.rec->leftTime = 0;
            const uint64_t serial = s.serial;
            const std::shared_ptr<Record> rec = s.rec; // alive even if the callback replaces it
            if (rec->callEevent) {
                try {
                    rec->callEevent();
                } catch (const std::exception& e) { LogTimerCallbackError(e.what()); } catch (...) {
                    LogTimerCallbackError("unknown error");
                }
            }
            Slot& after = _workTimerLst[i]; // nothing is appended to this list during the walk
            if (after.removed || after.serial != serial) continue;
            if (rec->count == 1) {
                after.removed = true;
                hasRemoved_ = true;
                _recIdLst.push_back(rec->timerId);
                continue;
            }
            if (rec->count > 1) --rec->count;
            after.deadline += rec->pingTime;
            rec->totalTime = after.deadline;
        }
        walking_ = false;
        if (hasRemoved_) {
            std::erase_if(_workTimerLst, [](const Slot& s) { return s.removed; });
            hasRemoved_ = false;
        }
    }

    void RecTimerId() {
        for (int id : _recIdLst) releaseId(id);
        _recIdLst.clear();
    }

    // Drops the running timers without firing them; parked ones and the ids in use stay.
    void ClearAllwork() {
        if (walking_) {
            for (Slot& s : _workTimerLst) s.removed = true;
            hasRemoved_ = true;
        } else {
            _workTimerLst.clear();
        }
    }

    // The last id issued (0 at creation); tests set it to reach the wrap-around.
    int lastTimerId() const { return timerId; }
    void setLastTimerId(int id) { timerId = id; }
    bool IdInUse(int id) const { return std::find(_timerIdLst.begin(), _timerIdLst.end(), id) != _timerIdLst.end(); }
    size_t runningCount() const {
        return std::count_if(_workTimerLst.begin(), _workTimerLst.end(), [](const Slot& s) { return !s.removed; });
    }
    size_t parkedCount() const { return _cacheTimerLst.size(); }
    // The record with that id, running or parked; none when no timer has it.
    std::shared_ptr<const Record> Get(int id) const {
        for (const Slot& s : _workTimerLst)
            if (!s.removed && s.rec->timerId == id) return s.rec;
        for (const Slot& s : _cacheTimerLst)
            if (s.rec->timerId == id) return s.rec;
        return nullptr;
    }

private:
    struct Slot {
        double deadline; // the walk reads this copy of rec->totalTime
        uint64_t serial; // which record occupies the slot; changes on replacement
        bool removed;
        std::shared_ptr<Record> rec;
        engine::Ref<engine::Object> owner; // with `bound`: the timer goes with this object
        bool bound = false;
    };

    static bool ownerGone(const Slot& s) {
        const engine::Object* o = s.owner.get();
        return !o || o->isDestroyPending();
    }

    std::shared_ptr<Record> makeRecord(Callback callback, double ms, int count, int id) {
        auto rec = std::make_shared<Record>();
        rec->totalTime = ms + TimerClockMs();
        rec->callEevent = std::move(callback);
        rec->count = count;
        rec->pingTime = ms;
        rec->timerId = id;
        return rec;
    }

    Slot* find(int id) {
        for (Slot& s : _workTimerLst)
            if (!s.removed && s.rec->timerId == id) return &s;
        for (Slot& s : _cacheTimerLst)
            if (s.rec->timerId == id) return &s;
        return nullptr;
    }

    // 1, 2, 3, ... skipping ids in use and the largest int; after that it starts again from 0.
    int takeId() {
        std::lock_guard<std::mutex> lock(TimerIdLock());
        ++timerId;
        for (;;) {
            if (timerId == INT_MAX) timerId = 0;
            if (!IdInUse(timerId)) return timerId;
            ++timerId;
        }
    }

    void releaseId(int id) {
        auto it = std::find(_timerIdLst.begin(), _timerIdLst.end(), id);
        if (it != _timerIdLst.end()) _timerIdLst.erase(it);
    }

    std::vector<Slot> _cacheTimerLst;
    std::vector<Slot> _workTimerLst;
    int timerId = 0;
    std::vector<int> _timerIdLst;
    std::vector<int> _recIdLst;
    uint64_t nextSerial_ = 0;
    bool walking_ = false;
    bool hasRemoved_ = false;
};

// The operations of a timer service, on top of its singleton base (a component).
template <class Base, class Record>
class TimerService : public Base {
public:
    using Callback = std::function<void()>;

    // Does nothing; callers use it to create the service early.
    void Init() {}

    // First firing one period from now; count 0 repeats without end, n fires n times.
    int AddTimer(Callback callback, float period, TimeUnit unit, int count) {
        return timers_.Add(std::move(callback), period, unit, count);
    }
    // The same, bound to owner: dropped without firing once the owner is destroyed. For any
    // callback that touches a scene object.
    int AddTimer(engine::Object* owner, Callback callback, float period, TimeUnit unit, int count) {
        return timers_.Add(std::move(callback), period, unit, count, nullptr, owner);
    }
    // A new record with that id, due one period from now, in the place of the old one.
    bool ReplaceTimerEvent(int id, Callback callback, float period, TimeUnit unit, int count) {
        return timers_.Replace(id, std::move(callback), period, unit, count);
    }
    bool RemoveTimer(int id) { return timers_.Remove(id); }
    static double GetTimeUnit(float period, TimeUnit unit) { return TimeUnitToMilliseconds(period, unit); }

    void Update() override {
        timers_.WorkTimer();
        timers_.RecTimerId();
    }

    TimerQueue<Record>& timers() { return timers_; }

protected:
    TimerQueue<Record> timers_;
};

} // namespace prison
