// The incident mode's clock on the scene object "TwSceneTools": a pausable timer service, the spawn loop, the
// mode's start and restore, and its pause, resume and saving.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/timers/ReTimer.h"
#include "framework/timers/TimeUnit.h"
#include "incidents/model/TwEvtSave.h"

namespace prison {

// Timer rules (milliseconds of real time since start, TimerClockMs): a timer added now waits in
// _cacheTimerLst and first runs in the next frame's pass. The pass, once a frame: (1) waiting
// timers join _workTimerLst; (2) each running timer that is neither paused nor stopped either
// refreshes leftTime (deadline - now) or, when due, gets leftTime 0 and fires (an exception is
// logged as "运行回调错误" + text); a one-shot (count 1) is then stopped and its id released at the end
// of the pass, others count down (0 = endless) and move their deadline on by one period, so a
// timer behind fires once a frame until caught up; (3) stopped timers leave the list; (4) released
// ids return to the pool. Ids: 1, 2, ... under the shared id lock, skipping ids in use; the
// largest int wraps to 0. Pausing keeps leftTime; DoGoOn sets the deadline to now + leftTime.
class TwSceneTimeSev : public engine::Component {
public:
    using Callback = std::function<void()>;
    // The point of the incident tutorial's incident.
    static constexpr int kTutorialPoint = 10;

    // The scene's service; the first use adds it to "TwSceneTools" (made when missing).
    static TwSceneTimeSev* Instance();
    // The scene's service if one exists, without making it.
    static TwSceneTimeSev* Current();

    std::vector<TwEvtSave> evtSaveLst;                      // one record per pending incident
    std::vector<TwEvtSave> cacheLst;                        // records read back at the restore
    std::vector<std::shared_ptr<ReTimer>> evtReTimerLst;    // their countdowns
    std::vector<std::shared_ptr<ReTimer>> heroColdTimerLst; // guard cool-downs
    std::shared_ptr<ReTimer> curEvtCheckTimer;              // the spawn loop's wait
    bool isInitNew = false;                                 // the mode has been started in this scene
    bool isOnAppfouces = false;                             // the application is away
    float adsOffSetTime = 35000.0f;

    // ---- timer service ----
    int AddTimer(Callback callback, float pingTime, TimeUnit timeUnit, int count);
    int AddTimer(std::shared_ptr<ReTimer>& t, Callback callback, float pingTime, TimeUnit timeUnit, int count);
    // True when a timer had that id: a running one is stopped (dropped by the next pass), a
    // waiting one dropped at once; its id is free again.
    bool RemoveTimer(int id);
    // The running timer with that id (not one added since the last pass), or nullptr.
    ReTimer* GetTimer(int id) const;
    static void DoPause(ReTimer& t) { t.isPaused = true; }
    static void DoGoOn(ReTimer& t);

    void AddReTimer(const std::shared_ptr<ReTimer>& t);
    void ReMoveReTimer(const std::shared_ptr<ReTimer>& t);
    void AddHeroColdTimer(const std::shared_ptr<ReTimer>& t);
    void RemoveHeroColdTimer(const std::shared_ptr<ReTimer>& t);
    void Add2EvtLst(const TwEvtSave& rec);
    // Removes the record of that countdown (curTimeId).
    void Remove2EvtLst(const TwEvtSave& rec);

    // ---- mode control ----
    // Clears isInitNew (the camera controller, when the game scene is made).
    void Init() { isInitNew = false; }
    // The mode's start when the game scene opens; only the first call in a scene acts.
    void InitNewGame();
    // The mode's start at the end of the incident tutorial.
    void StartNewGame();
    // One spawn wait of the ladder's interval, then CheckEvtNeedAdd and the next wait.
    void AddEvt();
    void CheckEvtNeedAdd();
    // The ladder over the saved line flags "ul5".."ul10": interval (s) and pending limit.
    struct Ladder {
        int interval = 0;
        int limit = 0;
    };
    static Ladder GetLadder();

    // Refreshes each pending incident's time left and end and writes the list (also when empty)
    // under "TwEvtSave"; before a scheduled restore has read that list it writes nothing.
    void SaveData();
    // Puts back the saved incidents (the 1000 ms timer after the start calls it).
    void RestoreEvts();
    // Pause and resume the spawn check, every incident countdown and every guard cool-down.
    void PauseAllEvtTimer();
    void GoOnAllEvtTimer();
    // The video allowance: after the tutorial, every countdown with a deadline above 1000 ms
    // gains adsOffSetTime.
    void OnAdsPlayOffSetTime();

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // For tests: the last id handed out.
    int lastTimerId() const { return timerId; }
    void setLastTimerId(int id) { timerId = id; }
    bool IdInUse(int id) const;
    bool restorePending() const { return restorePending_; }

private:
    void WorkTimer();
    int takeId();
    void releaseId(int id);
    void startRestoreAndSpawns();

    std::vector<std::shared_ptr<ReTimer>> _cacheTimerLst;
    std::vector<std::shared_ptr<ReTimer>> _workTimerLst;
    int timerId = 0;
    std::vector<int> _timerIdLst;
    std::vector<int> _recIdLst;
    bool restorePending_ = false;

    static inline engine::Ref<TwSceneTimeSev> instance;
};

} // namespace prison
