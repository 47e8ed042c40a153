// The prisoner's walk, arrivals, actions, speeds and bubble.
#include "world/prisoners/Prisoner.h"

#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/PrisonScreens.h"
#include "world/GameCtrl.h"
#include "world/prisoners/FuncUtil.h"

namespace prison {
namespace {

using engine::SameBits;
using engine::Vector3;
using Key = GameGamePlayerPrefsKey;

void applyPrisoner(Prisoner& p, const nlohmann::json& j, const engine::TemplateContext&) {
    engine::ReadProperty(j, "distance", p.distance);
}

engine::Renderer* clothesRenderer(const engine::GameObject* g) {
    for (engine::Renderer* r : g->GetComponentsInChildren<engine::Renderer>(true))
        if (r->skinned) return r;
    return g->GetComponentInChildren<engine::Renderer>(true);
}

// The arrival events of the station points, by type.
EventDefine stationArrival(POINT_TYPE t) {
    switch (t) {
    case POINT_TYPE::PROLINE1: return EventDefine::ArriveTheProLine1;
    case POINT_TYPE::PROLINE2: return EventDefine::ArriveTheProLine2;
    case POINT_TYPE::PROLINE3: return EventDefine::ArriveTheProLine3;
    case POINT_TYPE::PROLINE4: return EventDefine::ArriveTheProLine4;
    case POINT_TYPE::PROLINE5: return EventDefine::ArriveTheProLine5;
    case POINT_TYPE::PROLINE6: return EventDefine::ArriveTheProLine6;
    case POINT_TYPE::PROLINE7: return EventDefine::ArriveTheProLine7;
    case POINT_TYPE::SPECPROLINE1: return EventDefine::ArriveTheSpecProLine1;
    case POINT_TYPE::SPECPROLINE2: return EventDefine::ArriveTheSpecProLine2;
    case POINT_TYPE::SPECPROLINE3: return EventDefine::ArriveTheSpecProLine3;
    default: return EventDefine::ArriveTheSpecProLine4;
    }
}

} // namespace

Prisoner::~Prisoner() = default;

void Prisoner::ReadTemplateProperties(Prisoner& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyPrisoner(c, j, ctx);
}

void Prisoner::Awake() {
    own_ = transform();
    ownSlot_ = own_->slot();
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &Prisoner::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &Prisoner::GameSpeedNor);
    engine::GameObject* g = gameObject();
    agent = g->GetComponent<engine::NavMeshAgent>();
    animator = g->GetComponentInChildren<engine::Animator>(true);
    coll = g->GetComponent<engine::Collider>();
    if (engine::Transform* t = transform()->Find("ps_start"))
        ps_start = t->gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::Transform* t = transform()->Find("ps_end"))
        ps_end = t->gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::Transform* t = transform()->Find("Bubble")) {
        sAnim = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
        t->gameObject()->SetActive(false);
    }
    if (engine::Renderer* r = clothesRenderer(g)) initialClothes = r->material.mainTexture;
    SetPrisonerColl(false);
    changePlaySpeedFlag = GameCtrl::IsUpSpeed();
    if (changePlaySpeedFlag) {
        if (agent) speedBeforeBoost_ = agent->speed;
        SetAgentSpeen(kBoostSpeed);
    }
    if (GamePlayerPrefs::GetInt(Key::FirstFinishWork) == 0) SetAgentSpeen(kFirstWorkSpeed);
}

void Prisoner::OnDestroy() { subscriptions_.Clear(); }

// True when this frame's queue walk would read exactly what the kept standing frame read: it would
// ask his agent for the same refused spot (or not at all), face the same point from the same pose
// and leave everything as it is (an agent without a path leaves the turn to him, whatever its
// updateRotation says). The agent's own note of the refused spot is not read: only asking
// the agent for another point changes it, and that either gives it a path (then its destination or
// path flag differ, or he walked) or is refused too and leaves the walk reset, as this ask would.
// Inline in Update: a standing frame costs the checks alone.
inline bool Prisoner::standsAsBefore() const {
    const Standing& s = standing_;
    if (!walkFlagKnown_ || !walkFlag_ || !SameBits(targetPosition, s.target) || !SameBits(distance, s.distance))
        return false;
    const engine::NavMeshAgent* a = agent.get();
    if (!a || a->hasPath() || a->instanceId() != s.agentId || a->isActiveAndEnabled() != s.agentOn) return false;
    const Vector3 dest = a->destination();
    if (!SameBits(dest, s.destination)) return false;
    const engine::WalkableArea* area = engine::WalkableArea::Current();
    if ((area ? area->revision() : 0) != s.areaRevision) return false;
    return engine::Transform::UnchangedSince(ownSlot_, s.stamp);
}

void Prisoner::Update() {
    if (!facingHeld_ && !isMovingPoint && !isMovingPosition) {
        if (changePlaySpeedFlag) {
            if (animator) animator->speed = 2.0f;
        } else {
            // Nothing to do until an order or the boost comes (each wakes him).
            engine::World::setUpdateAsleep(this, true);
        }
        return;
    }
    if (facingHeld_) restoreHeldFacing();
    if (isMovingPoint) walkToPoint();
    if (isMovingPosition && !(standingKept_ && standsAsBefore())) walkToPosition();
    if (changePlaySpeedFlag && animator) animator->speed = 2.0f;
}

// Only the prisoner sets "isWalk"; the flag it last set is kept to spare the animator's lookup
// every frame (forgotten when the object is enabled again, e.g. taken from the pool).
inline void Prisoner::setWalkFlag(bool walking) {
    if (walkFlagKnown_ && walkFlag_ == walking) return;
    changeWalkFlag(walking);
}

void Prisoner::changeWalkFlag(bool walking) {
    if (engine::Animator* a = animator.get()) {
        // The parameter is found once per animator: the play modes' flags in between would make the
        // animator look the name up again at every change.
        if (a->instanceId() != walkParamOf_) {
            walkParam_ = a->FindParameter("isWalk", engine::Animator::ParameterType::Bool);
            walkParamOf_ = a->instanceId();
        }
        if (walkParam_)
            a->SetBool(walkParam_, walking);
        else
            a->SetBool("isWalk", walking); // warns as the name does
    }
    walkFlag_ = walking;
    walkFlagKnown_ = true;
}

void Prisoner::OnEnable() {
    walkFlagKnown_ = false;
    facingHeld_ = false;
    standingKept_ = false;
}

void Prisoner::faceToward(Vector3 target) { faceToward(target, own_->position()); }

// own is where he stands now (a turn leaves it as it is).
void Prisoner::faceToward(Vector3 target, Vector3 own) {
    target.y = own.y;
    if (Vector3::Distance(own, target) > 1e-5f) own_->LookAt(target);
}

// The corner the agent a (his agent, or null) heads for: its path's first corner after where he
// stands (own). An agent that turns its object already faces it (tested here, in the callers'
// code: most frames of a walk end with it).
inline void Prisoner::faceFirstCorner(engine::NavMeshAgent* a, Vector3 own) {
    if (a && a->updateRotation && a->hasPath()) return;
    faceTowardFirstCorner(a, own);
}

void Prisoner::faceTowardFirstCorner(engine::NavMeshAgent* a, Vector3 own) {
    faceToward(a && a->hasPath() ? a->steeringTarget() : targetPosition, own);
}

// Called after an arrival has run (with every handler of its event): when the prisoner stands
// still but his agent still walks the last hundredths, the facing he has now is kept.
void Prisoner::holdFacing() {
    const engine::NavMeshAgent* a = agent.get();
    if (isMovingPoint || isMovingPosition || !a || !a->hasPath()) return;
    facingHeld_ = true;
    heldFacing_ = transform()->rotation();
}

void Prisoner::restoreHeldFacing() {
    const engine::NavMeshAgent* a = agent.get();
    if (isMovingPoint || isMovingPosition) {
        facingHeld_ = false;
        return;
    }
    if (a && a->enabled() && a->hasPath()) return;
    facingHeld_ = false;
    transform()->setRotation(heldFacing_);
}

void Prisoner::walkToPoint() {
    standingKept_ = false; // this walk may ask his agent for a path
    Point* target = targetPoint.get();
    if (!target) return;
    // Both handles live and equal: the same point, whose transform (and slot) is the kept one's.
    if (!(goalOf_ == targetPoint)) {
        goalOf_ = targetPoint;
        goalSlot_ = target->transform()->slot();
    }
    const Vector3 goal = engine::Transform::PositionAt(goalSlot_);
    engine::NavMeshAgent* a = agent.get();
    if (a && a->destination() != goal) a->SetDestination(goal);
    const Vector3 own = engine::Transform::PositionAt(ownSlot_);
    faceFirstCorner(a, own);
    if (Vector3::Distance(own, goal) <= distance) {
        arriveAt(target);
        holdFacing();
        // A pass-through point keeps him walking.
        setWalkFlag(isMovingPoint);
    } else {
        setWalkFlag(true);
    }
}

// Called after a queue walk frame that left him standing (no path) short of his spot.
void Prisoner::keepStanding(const engine::NavMeshAgent* a) {
    const engine::WalkableArea* area = engine::WalkableArea::Current();
    standing_ = {
        .agentId = a->instanceId(),
        .areaRevision = area ? area->revision() : 0,
        .stamp = engine::Transform::latestChangeStamp(),
        .target = targetPosition,
        .destination = a->destination(),
        .distance = distance,
        .agentOn = a->isActiveAndEnabled(),
    };
    standingKept_ = true;
}

// The long way of a queue walk frame (Update has found the kept standing frame, if any, out of date).
void Prisoner::walkToPosition() {
    standingKept_ = false;
    engine::NavMeshAgent* a = agent.get();
    if (a && a->destination() != targetPosition) a->SetDestination(targetPosition);
    const Vector3 own = engine::Transform::PositionAt(ownSlot_);
    faceFirstCorner(a, own);
    if (Vector3::Distance(own, targetPosition) > distance) {
        setWalkFlag(true);
        if (a && !a->hasPath()) keepStanding(a);
        return;
    }
    endQueueWalk(own);
}

// The queue walk's last frame: he stands at his spot (own), facing as told.
void Prisoner::endQueueWalk(Vector3 own) {
    setWalkFlag(false);
    isMovingPosition = false;
    if (lookDir == "-z")
        faceToward(own - Vector3{0, 0, 1}, own);
    else if (lookDir == "+z")
        faceToward(own + Vector3{0, 0, 1}, own);
    else if (lookDir == "+x")
        faceToward(own + Vector3{1, 0, 0}, own);
    else if (lookDir == "-x")
        faceToward(own - Vector3{1, 0, 0}, own);
    if (overWaitFlag) {
        overWaitFlag = false;
        ShowEmoticonReal();
        EventCenter::Send<EventDefine::ArrangePrisonToCell>(this);
    }
    holdFacing();
}

void Prisoner::arriveAt(Point* point) {
    isMovingPoint = false;
    ArriveSavePoint = point;
    const POINT_TYPE type = point->pointType;
    switch (type) {
    case POINT_TYPE::PARKING:
        targetPoint = point->nextPoint;
        isMovingPoint = true;
        break;
    case POINT_TYPE::END: DestorySelf(); break;
    case POINT_TYPE::NORMAL:
        if (GamePlayerPrefs::GetInt(Key::FirstPrisonerArrivePosition) == 0) {
            engine::Debug::Log("FirstPrisonerArrivePosition");
            screens::StopFollow();
            GamePlayerPrefs::SetInt(Key::FirstPrisonerArrivePosition, 1);
            EventCenter::Send<EventDefine::FirstPrisonerArrivePosition>();
        }
        break;
    case POINT_TYPE::PROLINE1:
    case POINT_TYPE::PROLINE2:
    case POINT_TYPE::PROLINE3:
    case POINT_TYPE::PROLINE4:
    case POINT_TYPE::PROLINE5:
    case POINT_TYPE::PROLINE6:
    case POINT_TYPE::PROLINE7:
    case POINT_TYPE::SPECPROLINE1:
    case POINT_TYPE::SPECPROLINE2:
    case POINT_TYPE::SPECPROLINE3:
    case POINT_TYPE::SPECPROLINE4:
        // The station's model carries its look point as a child.
        if (engine::GameObject* station = point->ownGameObj.get())
            if (engine::Transform* look = station->transform()->Find("LookPoint")) faceToward(look->position());
        EventCenter::Broadcast(stationArrival(type), static_cast<Prisoner*>(this));
        break;
    case POINT_TYPE::PROLINE8: EventCenter::Send<EventDefine::ArriveTheProLine8>(this); break;
    case POINT_TYPE::GATE: EventCenter::Send<EventDefine::ArriveTheGate>(this); break;
    case POINT_TYPE::CELL: EventCenter::Send<EventDefine::ArriveTheCell>(this); break;
    case POINT_TYPE::INFIRMARY: EventCenter::Send<EventDefine::ArriveTheInfirmary>(this); break;
    case POINT_TYPE::RESTAURANT: EventCenter::Send<EventDefine::ArriveTheRestaurant>(this); break;
    case POINT_TYPE::VendingMachine: EventCenter::Send<EventDefine::ArriveTheVendingMachine>(this); break;
    case POINT_TYPE::RELEASE:
        faceToward(transform()->position() + Vector3{1, 0, 0});
        EventCenter::Send<EventDefine::ArriveTheRelease>(this);
        break;
    case POINT_TYPE::FIRSTWAITFORCELL:
        if (GamePlayerPrefs::GetInt(Key::Guide_first_wait_forCell) == 0) {
            GamePlayerPrefs::SetInt(Key::Guide_first_wait_forCell, 1);
            EventCenter::Send<EventDefine::GuideFirstWaitForCell>(this);
        }
        break;
    default: break;
    }
}

void Prisoner::setNextPoint(Point* nextPoint) {
    engine::World::setUpdateAsleep(this, false);
    SetNMAgent(true);
    isMovingPoint = true;
    isMovingPosition = false;
    targetPoint = nextPoint;
    if (nextPoint) assignPosition = nextPoint->transform()->position();
}

void Prisoner::setNextPosition(Vector3 pos, std::string_view dir) {
    engine::World::setUpdateAsleep(this, false);
    SetNMAgent(true);
    targetPosition = assignPosition = pos;
    isMovingPoint = false;
    isMovingPosition = true;
    if (lookDir != dir) lookDir.assign(dir);
}

void Prisoner::SetAgentSpeen(float speed) {
    if (agent) agent->speed = speed;
}

void Prisoner::SetAgentAcceleration(float acceleration) {
    if (agent) agent->acceleration = acceleration;
}

void Prisoner::SetNMAgent(bool enable) {
    if (engine::NavMeshAgent* a = agent.get(); a && a->enabled() != enable) a->setEnabled(enable);
}

void Prisoner::SetAnimRootMotion(bool enable) {
    if (animator) animator->applyRootMotion = enable;
}

void Prisoner::StopAllAction() {
    isMovingPoint = false;
    isMovingPosition = false;
}

void Prisoner::PlayAction(std::string_view playMode) {
    if (animator) animator->SetBool(playMode, true);
}

// Each delayed broadcast carries its own event: a second stop before the first delay has run
// must not replace the first one's event.
void Prisoner::StopAction(std::string_view playMode, float delayTime, EventDefine eventDefine) {
    if (animator) animator->SetBool(playMode, false);
    saveEvent = eventDefine;
    Invoke([this, eventDefine] { BroadcastEvent(eventDefine); }, delayTime);
}

void Prisoner::BroadcastEvent() { BroadcastEvent(saveEvent); }

void Prisoner::BroadcastEvent(EventDefine eventDefine) {
    SetNMAgent(true);
    EventCenter::Broadcast<Prisoner*>(eventDefine, this);
    if (animator && animator->applyRootMotion) animator->applyRootMotion = false;
}

void Prisoner::PlayActionWithEffect(std::string_view PLName) {
    if (ps_start) ps_start->Play();
    PlayAction(FuncUtil::GetActionNameByPLName(PLName));
}

void Prisoner::StopActionWithEffect(std::string_view PLName, float delayTime, EventDefine eventDefine) {
    if (ps_end) ps_end->Play();
    StopAction(FuncUtil::GetActionNameByPLName(PLName), delayTime, eventDefine);
}

void Prisoner::DestorySelf() {
    workTime = eatTime = cureTime = shoppingTime = 0;
    lastActionType.clear();
    SetPrisonerColl(false);
    if (animator) animator->speed = 1.0f;
    SetClothesToInit();
    if (PoolMgr* pool = PoolMgr::getInstance())
        pool->Unspawn(modelName, gameObject());
    else
        engine::GameObject::Destroy(gameObject());
}

void Prisoner::SetClothesToInit() {
    if (engine::Renderer* r = clothesRenderer(gameObject())) r->material.mainTexture = initialClothes;
}

void Prisoner::SetPrisonerColl(bool flag) {
    if (coll) coll->setEnabled(flag);
}

void Prisoner::ShowEmoticon() {
    Invoke([this] { ShowEmoticonReal(); }, 2.0f);
}

void Prisoner::ShowEmoticonReal() {
    engine::SkeletonGraphic* s = sAnim.get();
    if (s) {
        s->gameObject()->SetActive(true);
        s->AnimationState().SetAnimation(0, "appear", false);
        if (!bubbleListening_) {
            bubbleListening_ = true;
            s->AnimationState().AddComplete(this, [this](engine::TrackEntry*) { SAnimCompleteEvent(); });
        }
    }
    SetPrisonerColl(true);
    isPlayBubble = true;
}

void Prisoner::SAnimCompleteEvent() {
    SetPrisonerColl(false);
    isPlayBubble = false;
}

void Prisoner::ClickBubble() {
    if (isPlayBubble) screens::ShowPrisonIdlePanel();
}

void Prisoner::GameSpeedUp() {
    engine::World::setUpdateAsleep(this, false);
    if (!changePlaySpeedFlag && agent) speedBeforeBoost_ = agent->speed;
    changePlaySpeedFlag = true;
    SetAgentSpeen(kBoostSpeed);
}

void Prisoner::GameSpeedNor() {
    changePlaySpeedFlag = false;
    if (animator) animator->speed = 1.0f;
    if (speedBeforeBoost_ >= 0.0f) SetAgentSpeen(speedBeforeBoost_);
    speedBeforeBoost_ = -1.0f;
}

} // namespace prison
