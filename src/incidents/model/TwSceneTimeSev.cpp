// The incident scheduler's flags, pause and resume, and its saving.
#include "incidents/model/TwSceneTimeSev.h"

#include "framework/services/TimeNetSev.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "framework/timers/TimerQueue.h"

namespace prison {

void TwEvtSave::SetTime() {
    curDataTime =
        TimeNetSev::Instance()->GetTimeFrom1971() + static_cast<int64_t>(static_cast<float>(lefttime) * 0.001f);
}

TwSceneTimeSev* TwSceneTimeSev::Current() { return instance.get(); }

TwSceneTimeSev* TwSceneTimeSev::Instance() {
    if (TwSceneTimeSev* held = instance.get()) return held;
    engine::GameObject* host = engine::GameObject::FindIncludingInactive("TwSceneTools");
    if (!host || host->isDestroyPending()) host = engine::GameObject::Create("TwSceneTools");
    TwSceneTimeSev* sev = host->GetComponent<TwSceneTimeSev>();
    if (!sev) sev = host->AddComponent<TwSceneTimeSev>();
    instance = engine::Ref<TwSceneTimeSev>(sev);
    return sev;
}

void TwSceneTimeSev::DoGoOn(ReTimer& t) {
    t.totalTime = TimerClockMs() + t.leftTime;
    t.isPaused = false;
}

ReTimer* TwSceneTimeSev::GetTimer(int id) const {
    for (const auto& t : evtReTimerLst)
        if (t && t->timerId == id && !t->isStoped) return t.get();
    return nullptr;
}

void TwSceneTimeSev::SaveData() {
    for (TwEvtSave& rec : evtSaveLst) {
        if (const ReTimer* t = GetTimer(rec.curTimeId)) {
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

} // namespace prison
