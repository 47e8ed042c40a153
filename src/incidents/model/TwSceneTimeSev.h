// The incident mode's scheduler on the scene object "TwSceneTools": its timers, flags and saving.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/TwEvtSave.h"

namespace prison {

// Holds the countdowns of pending incidents, the guard cool-downs and the spawn check; they
// pause while the application is away and resume with the time they had left.
class TwSceneTimeSev : public engine::Component {
public:
    // The scene's service; the first use adds it to "TwSceneTools" (made when missing).
    static TwSceneTimeSev* Instance();
    // The scene's service if one exists, without making it.
    static TwSceneTimeSev* Current();

    std::vector<TwEvtSave> evtSaveLst;                      // one record per pending incident
    std::vector<std::shared_ptr<ReTimer>> evtReTimerLst;    // their countdowns
    std::vector<std::shared_ptr<ReTimer>> heroColdTimerLst; // guard cool-downs
    std::shared_ptr<ReTimer> curEvtCheckTimer;              // the spawn loop's wait
    bool isInitNew = false;                                 // the mode has been started in this scene
    bool isOnAppfouces = false;                             // the application is away
    float adsOffSetTime = 35000.0f;

    // Clears isInitNew (the camera controller, when the game scene is made).
    void Init() { isInitNew = false; }

    static void DoPause(ReTimer& t) { t.isPaused = true; }
    // Deadline = now + the time left; no longer paused.
    static void DoGoOn(ReTimer& t);

    // The countdown of a pending incident by its timer id, or nullptr.
    ReTimer* GetTimer(int id) const;

    // Refreshes each pending incident's time left and end time and writes the list (also
    // when empty) under the save-store key "TwEvtSave".
    void SaveData();
    // Pause and resume the spawn check, every incident countdown and every guard cool-down.
    void PauseAllEvtTimer();
    void GoOnAllEvtTimer();

private:
    static inline engine::Ref<TwSceneTimeSev> instance;
};

} // namespace prison
