// The special guard's actions: wandering on the physics step, holding, running to an incident, the locomotion blend.
#include "world/characters/SpecPG.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/services/ArriverSys.h"
#include "framework/services/ExpandNavMesh.h"
#include "incidents/IncidentPoints.h"
#include "lines/BasePLMgr.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Turns a guard's state actions into agent orders, animator values and mover requests. Awake must
// build the state machine before ChangeState, Update or GetCurState runs, as they use it
// unchecked. Wandering is split in two: StartRandomMove queues a run, and FixedUpdate steps it and
// drops it once it is stopped. For an incident, SetEvtTarget comes first; StartWait and
// StartRun2Evt then read curEvtContr and fall back to Patrol when it is empty.
void SpecPG::Awake() {
    m_StateSys = std::make_unique<SHeroStateSys>(this);
    agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    if (engine::Transform* body = transform()->Find("SHero"))
        animator = engine::Ref<engine::Animator>(body->gameObject()->GetComponent<engine::Animator>());
}

void SpecPG::Start() {
    ChangeState(SuperHeroState::Patrol);
    if (engine::GameObject* tp = engine::GameObject::Find("TestPoint"))
        TestPoint = engine::Ref<engine::Transform>(tp->transform());
}

void SpecPG::Update() {
    if (isWantUpdata) m_StateSys->UpdataCurState();
}

void SpecPG::FixedUpdate() {
    // Runs started during this step wait for the next one.
    const auto due = runs_;
    // The flag is tested just before each step, so a run stopped earlier in this loop is skipped.
    for (const auto& run : due)
        if (!run->stopped) wanderStep(*run);
    // StopRandomMove only sets the flag, so stopped runs leave the list here.
    std::erase_if(runs_, [](const auto& r) { return r->stopped; });
    blendStep();
}

// Each singleton is checked, so teardown without one of them skips only its part. The held mover
// is deleted before its pointer is dropped.
void SpecPG::OnDestroy() {
    if (ArriverSys* arriver = ArriverSys::Instance()) {
        arriver->DeleMover(gameObject());
        if (curMover) arriver->DeleMover(curMover.get());
    }
    curMover.reset();
    if (SqpathManager* m = SqpathManager::Instance()) m->DeleInSpecLst(gameObject());
}

void SpecPG::ChangeState(SuperHeroState s) { m_StateSys->ChangeState(s); }

void SpecPG::SetWaitTarGet(int id) {
    engine::Debug::Log("设置等待目标 " + std::to_string(id));
    SetEvtTarget(id);
    // Id 0 is a wanted clearing of the target, so only a nonzero id without a point is warned
    // about.
    if (id != 0 && !curEvtContr) engine::Debug::LogWarning("没有这个事件点 " + std::to_string(id));
}

void SpecPG::SetEvtTarget(int id) {
    curEvtId = id;
    curEvtContr = engine::Ref<engine::Transform>(id != 0 ? IncidentPoints::GetEvtContrById(id) : nullptr);
}

void SpecPG::InitFightVar() {
    // Without the manager figVar keeps its previous value.
    if (SqpathManager* m = SqpathManager::Instance()) figVar = m->GetLevel(heroID);
}

void SpecPG::SetNeshAgent(bool stop) {
    if (auto* a = agent.get()) a->isStopped = stop;
}
void SpecPG::SetAgentSpeen(float speed) {
    if (auto* a = agent.get()) a->speed = speed;
}
void SpecPG::SetAgentAcceleration(float acceleration) {
    if (auto* a = agent.get()) a->acceleration = acceleration;
}

void SpecPG::RefreshRandom() {
    // With no line manager the count is 0, which GetPosRange maps to row 1: x from -4 to 11, z
    // from 1.7 to 42.
    const int built = BasePLMgr::Instance ? BasePLMgr::Instance->GetTotalCount() : 0;
    const SqRandomPos r = SqpathManager::Instance()->GetPosRange(built);
    x1 = r.x1;
    x2 = r.x2;
    z1 = r.z1;
    z2 = r.z2;
}

size_t SpecPG::RunningWanders() const {
    return static_cast<size_t>(std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->stopped; }));
}

void SpecPG::StartRandomMove() {
    // Entering patrol again from patrol would leave the older run steering the agent.
    if (moveR) moveR->stopped = true;
    SetAgentSpeen(2.0f);
    moveR = std::make_shared<WanderRun>();
    if (auto* a = agent.get()) {
        a->setEnabled(true);
        a->isStopped = false;
    }
    // Asking for a position first makes the first step draw a new point; starting with isRandMove
    // would steer to the one left from the last patrol.
    isRandPos = true;
    isRandMove = false;
    RefreshRandom();
    if (auto* an = animator.get()) an->SetInteger("Act", -3);
    runs_.push_back(moveR);
}

// The two flags take turns: isRandPos draws a point, isRandMove orders the agent there on each
// step. Both blocks can run in one step, so a new point is ordered at once. The point keeps the
// guard's own height.
void SpecPG::wanderStep(WanderRun& run) {
    (void)run;
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    const engine::Vector3 here = transform()->position();
    if (isRandPos) {
        const float x = engine::Random::Range(x1, x2);
        const float z = engine::Random::Range(z1, z2);
        randomMovePos = engine::Vector3(x, here.y, z);
        isRandPos = false;
        isRandMove = true;
    }
    if (isRandMove) {
        a->SetDestination(randomMovePos);
        // Being under 3 units away counts as reached, and a missing path gives the point up. The
        // next step then draws another.
        if (!a->hasPath() || engine::Vector3::Distance(here, randomMovePos) < 3.0f) {
            isRandPos = true;
            isRandMove = false;
        }
    }
}

void SpecPG::StopRandomMove() {
    if (moveR) moveR->stopped = true;
    if (auto* a = agent.get()) {
        a->isStopped = true;
        // Replaces the old wander goal, so a later action that clears isStopped does not send the
        // guard on towards it.
        a->SetDestination(transform()->position());
    }
}

void SpecPG::StartWait() {
    engine::NavMeshAgent* a = agent.get();
    if (a) {
        a->setEnabled(true);
        a->isStopped = false;
    }
    ExpandNavMesh::SetDestination(a, transform());
    engine::Transform* p = curEvtContr.get();
    if (!p) {
        // Nothing to face or to run to later: the guard goes back to its rounds.
        engine::Debug::LogWarning("没有事件点，回到巡逻 " + std::to_string(curEvtId));
        ChangeState(SuperHeroState::Patrol);
        return;
    }
    const engine::Vector3 at = p->position();
    // Using the guard's own height for the target turns him on the level, without tilting him
    // towards a higher or lower point.
    transform()->LookAt(engine::Vector3(at.x, transform()->position().y, at.z));
}

void SpecPG::StopWait() { engine::Debug::Log("停止等待 " + std::to_string(heroID)); }

void SpecPG::StartRun2Evt() {
    engine::NavMeshAgent* a = agent.get();
    if (a) {
        a->setEnabled(true);
        a->isStopped = false;
        // Holds for the run only: StopRun2Evt sets acceleration to 8 and speed to 2.
        a->acceleration = 20.0f;
    }
    engine::Transform* target = curEvtContr.get();
    if (!target) {
        // Nowhere to run: no order, no arrival; the guard goes back to its rounds.
        engine::Debug::LogWarning("没有事件点，回到巡逻 " + std::to_string(curEvtId));
        ChangeState(SuperHeroState::Patrol);
        return;
    }
    // The callback holds a reference it can test, since the guard may be gone by arrival. The id
    // is copied, so a later SetEvtTarget cannot change which point the arrival is reported to.
    engine::Ref<SpecPG> self(this);
    const int pointId = curEvtId;
    curMover = ArriverSys::Instance()->AddMover(
        gameObject(), target,
        [self, pointId] {
            SpecPG* pg = self.get();
            if (!pg) return;
            // Cleared before AddSpecPG, so a StopRun2Evt that follows finds no mover to delete.
            pg->curMover.reset();
            IncidentPoints::AddSpecPG(pointId, pg);
            engine::Debug::Log("开启战斗页面");
        },
        7.0f, 3.0f);
}

void SpecPG::StopRun2Evt() {
    if (curMover) {
        ArriverSys::Instance()->DeleMover(curMover.get());
        curMover.reset();
    }
    SetAgentSpeen(2.0f);
    SetAgentAcceleration(8.0f);
}

void SpecPG::blendStep() {
    engine::NavMeshAgent* a = agent.get();
    engine::Animator* an = animator.get();
    if (!a || !an) return;
    const engine::Vector3 v = a->velocity();
    // Any velocity other than exact zero counts as moving. The value then comes from the agent's
    // speed setting, not its velocity: 2 gives 0.5, while 5 or more gives 1.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        an->SetFloat("Blend", 0.0f);
    else
        an->SetFloat("Blend", a->speed < 5.0f ? 0.5f : 1.0f);
}

} // namespace prison
