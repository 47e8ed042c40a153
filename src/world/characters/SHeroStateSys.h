// The special guard's state machine: one state object per state that has one, entry and exit on every change.
#pragma once

#include <map>
#include <memory>

#include "world/characters/SHeroState.h"
#include "world/characters/SuperHeroState.h"

namespace prison {

class SpecPG;

// A plain object owned by its guard. Built with current and previous state None and no current
// state object; the states of SuperHeroState without an object (Run2Catch, Run2Target, Wave)
// are refused by ChangeState with a log line (nothing changes).
class SHeroStateSys {
public:
    explicit SHeroStateSys(SpecPG* owner);

    // Changing to the current state leaves the previous state's object and enters the current
    // one again, both enums unchanged; any other target becomes current, the old current
    // becomes previous and is the one left. Exit runs before the new state's entry.
    void ChangeState(SuperHeroState target);
    // The registered state object of s, or null.
    SHeroState* GetState(SuperHeroState s) const;
    // Runs the current state object's per-frame action for the owner (nothing before the first change).
    void UpdataCurState();

    SuperHeroState CurStateEnum() const { return curStateEnum; }
    void CurStateEnum(SuperHeroState s) { curStateEnum = s; }
    SuperHeroState PreStateEnum() const { return preStateEnum; }

    std::map<SuperHeroState, std::unique_ptr<SHeroState>> stateDic;
    SuperHeroState preStateEnum = SuperHeroState::None;
    SuperHeroState curStateEnum = SuperHeroState::None;
    SHeroState* currentIstate = nullptr;
    SpecPG* m_SpecPG = nullptr;
};

} // namespace prison
