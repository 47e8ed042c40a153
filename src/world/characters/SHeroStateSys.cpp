// The special guard's state machine and its four state objects.
#include "world/characters/SHeroStateSys.h"

#include <string>

#include "engine/Log.h"
#include "world/characters/SpecPG.h"

namespace prison {

// Runs the special guard's behaviour as a state machine: ChangeState exits one state object and
// starts the next, and these objects turn entry and exit into paired calls on the guard, such as
// StartRun2Evt and StopRun2Evt. The objects keep no data, so one of each serves for the machine's
// whole life.
void SHNoneState::OnStart(SpecPG* pg) { pg->SetIsWantUpdata(false); }
void SHPatrolState::OnStart(SpecPG* pg) { pg->StartRandomMove(); }
void SHPatrolState::OnExit(SpecPG* pg) { pg->StopRandomMove(); }
void SHRun2Event::OnStart(SpecPG* pg) { pg->StartRun2Evt(); }
void SHRun2Event::OnExit(SpecPG* pg) { pg->StopRun2Evt(); }
void SHWaitState::OnStart(SpecPG* pg) { pg->StartWait(); }
void SHWaitState::OnExit(SpecPG* pg) { pg->StopWait(); }

SHeroStateSys::SHeroStateSys(SpecPG* owner) : m_SpecPG(owner) {
    stateDic[SuperHeroState::None] = std::make_unique<SHNoneState>();
    stateDic[SuperHeroState::Patrol] = std::make_unique<SHPatrolState>();
    stateDic[SuperHeroState::Run2Evt] = std::make_unique<SHRun2Event>();
    stateDic[SuperHeroState::Wait] = std::make_unique<SHWaitState>();
}

SHeroState* SHeroStateSys::GetState(SuperHeroState s) const {
    auto it = stateDic.find(s);
    return it == stateDic.end() ? nullptr : it->second.get();
}

void SHeroStateSys::ChangeState(SuperHeroState target) {
    // Looked up before anything is modified, so a refused target leaves both enums and the running
    // state as they were.
    SHeroState* next = GetState(target);
    if (!next) {
        engine::Debug::LogError("no state object for state " + std::to_string(static_cast<int>(target)));
        return;
    }
    SuperHeroState leave;
    if (target == curStateEnum) {
        // After Patrol and then Wait, asking for Wait again calls StopRandomMove and then
        // StartWait; StopWait is not called.
        leave = preStateEnum;
    } else {
        leave = curStateEnum;
        preStateEnum = curStateEnum;
        curStateEnum = target;
    }
    if (SHeroState* old = GetState(leave)) old->Exit(m_SpecPG);
    // Assigned before Start, so if an entry action itself changes state, the inner change is the
    // one that remains.
    currentIstate = next;
    next->Start(m_SpecPG);
}

void SHeroStateSys::UpdataCurState() {
    if (currentIstate) currentIstate->Updata(m_SpecPG);
}

} // namespace prison
