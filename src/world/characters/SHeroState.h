// The special guard's state objects: stateless, every action works on the guard passed in.
#pragma once

namespace prison {

class SpecPG;

// Start, Updata and Exit only forward to the matching On* action, in this slot order.
class SHeroState {
public:
    virtual ~SHeroState() = default;
    void Start(SpecPG* pg) { OnStart(pg); }
    void Updata(SpecPG* pg) { OnUpdata(pg); }
    void Exit(SpecPG* pg) { OnExit(pg); }

protected:
    virtual void OnStart(SpecPG* pg) = 0;
    virtual void OnUpdata(SpecPG* pg) = 0;
    virtual void OnExit(SpecPG* pg) = 0;
};

// None: the per-frame action is switched off.
class SHNoneState : public SHeroState {
protected:
    void OnStart(SpecPG* pg) override;
    void OnUpdata(SpecPG*) override {}
    void OnExit(SpecPG*) override {}
};

// Patrol: wanders inside the rectangle of the built lines.
class SHPatrolState : public SHeroState {
protected:
    void OnStart(SpecPG* pg) override;
    void OnUpdata(SpecPG*) override {}
    void OnExit(SpecPG* pg) override;
};

// Run2Evt: runs to the incident point and reports the arrival there.
class SHRun2Event : public SHeroState {
protected:
    void OnStart(SpecPG* pg) override;
    void OnUpdata(SpecPG*) override {}
    void OnExit(SpecPG* pg) override;
};

// Wait: stands and faces the incident point.
class SHWaitState : public SHeroState {
protected:
    void OnStart(SpecPG* pg) override;
    void OnUpdata(SpecPG*) override {}
    void OnExit(SpecPG* pg) override;
};

} // namespace prison
