// A special guard in the prison scene: wanders while on patrol, faces and runs to the incident it is sent to.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "framework/services/Mover.h"
#include "world/characters/SHeroStateSys.h"

namespace prison {

// One run of the wander routine: started by StartRandomMove, stepped once per physics step from
// the step after its start, ended by StopRandomMove (or with the guard).
struct WanderRun {
    bool stopped = false;
    bool waited = false; // the first physics step only waits
};

// On the root of "Prefabs/Role/Hero/SHero_<id>": a navigation agent there, an animator on the
// child "SHero" (float "Blend", int "Act"). Spawned by SqpathManager::LoadHero, which sets
// heroID and the fight value. Created with its state machine in None; on its first frame it
// changes to Patrol and looks up the scene object "TestPoint".
//
// Incident ids name points of the incident mode (IncidentPoints). An id that names no point
// leaves curEvtContr empty: Wait and Run2Evt then place no move order and go back to Patrol
// (logged), so no arrival is ever reported for it.
class SpecPG : public engine::Component {
public:
    int heroID = 0;
    int figVar = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    std::unique_ptr<SHeroStateSys> m_StateSys;
    float x1 = 0, x2 = 0, z1 = 0, z2 = 0;
    engine::Vector3 randomMovePos;
    bool isRandPos = false;
    bool isRandMove = false;
    std::shared_ptr<WanderRun> moveR;
    std::shared_ptr<Mover> curMover;
    int curEvtId = 0;                           // the id curEvtContr was looked up by
    engine::Ref<engine::Transform> curEvtContr; // the incident point; empty when cleared or unknown
    engine::Ref<engine::Transform> TestPoint;
    bool isWantUpdata = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ChangeState(SuperHeroState s);
    SuperHeroState GetCurState() const { return m_StateSys->curStateEnum; }
    // The incident point of id becomes curEvtContr (0 clears it); SetWaitTarGet logs.
    void SetWaitTarGet(int id);
    void SetEvtTarget(int id);
    // figVar := SqpathManager::GetLevel(heroID).
    void InitFightVar();
    int GetFightVar() const { return figVar; }
    void SetIsWantUpdata(bool b) { isWantUpdata = b; }
    void SetNeshAgent(bool stop);
    void SetAgentSpeen(float speed);
    void SetAgentAcceleration(float acceleration);
    // Takes the wander rectangle of the built lines again.
    void RefreshRandom();

    // State actions.
    void StartRandomMove();
    void StopRandomMove();
    void StartWait();
    void StopWait();
    void StartRun2Evt();
    void StopRun2Evt();

    // Wander runs started and not yet ended (one while patrolling).
    size_t RunningWanders() const;

private:
    void wanderStep(WanderRun& run);
    void blendStep();
    std::vector<std::shared_ptr<WanderRun>> runs_;
};

} // namespace prison
