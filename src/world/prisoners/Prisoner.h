// The walking prisoner: walks to path points and queue spots, turns each arrival into one bus event, carries its
// routing state.
#pragma once

#include <string>
#include <string_view>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "engine/Template.h"
#include "engine/Math.h"
#include "engine/presentation/Animator.h"
#include "framework/events/EventDefine.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class ParticleSystem;
class SkeletonGraphic;
} // namespace engine

namespace prison {

// Component of every prisoner model ("Prefabs/Role/Prisoner/..."), taken from the pool by the
// prisoner manager and the rebuild. Managers read and write the public fields directly.
// Arrival at a point of type t raises t's event once (see Prisoner.cpp), carrying the prisoner;
// he then stands still until a manager orders him on. Speeds are world units per second.
class Prisoner : public engine::Component {
    // A queue walk whose agent has no path (the spot is off the floor, or the agent is off) asks the
    // same every frame and changes nothing while nothing it reads changes. What the last such frame
    // read is kept here, bit for bit, with the transforms' change counter after it: no transform
    // from him up to the root has changed since while none has a later stamp. The floor is kept by
    // its revision alone (0: none), which no other area and no other set of rectangles ever had.
    struct Standing {
        uint64_t agentId = 0;
        uint64_t areaRevision = 0;
        uint64_t stamp = 0;
        engine::Vector3 target, destination;
        float distance = 0.0f;
        bool agentOn = false;
    };
    static_assert(sizeof(Standing) <= 64);

    // Read seldom: they fill the room before the first aligned line.
    bool bubbleListening_ = false;
    // The speed before the running boost; negative while none runs.
    float speedBeforeBoost_ = -1.0f;

    // The prisoners lie scattered on the heap, and each update waits for every line of his it reads. So
    // the fields start on cache lines of their own (the class is aligned to lines): the first holds all
    // that an idle frame and a walk to a spot read, the second the kept standing frame, the third what
    // a walk to a point reads besides the first. A standing frame reads two lines, a walk to a point two.
    alignas(64) bool facingHeld_ = false; // see heldFacing_
    bool walkFlag_ = false;
    bool walkFlagKnown_ = false;
    bool standingKept_ = false; // standing_ holds a frame

public:
    // Set only here (setNextPoint, setNextPosition, the boost): an update with the three clear and
    // no held facing changes nothing, so he sleeps until one of those wakes him. Others may clear them.
    bool isMovingPoint = false;
    bool isMovingPosition = false;
    bool changePlaySpeedFlag = false;

private:
    uint32_t ownSlot_ = 0; // his transform's slot in the transform store: the walk reads his pose there

public:
    float distance = 0.1f; // arrival radius, world units
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Vector3 targetPosition;

private:
    // The store slot of the goal point's transform while goalOf_ names the same point as targetPoint (a
    // point keeps its transform).
    uint32_t goalSlot_ = 0;

public:
    engine::Ref<engine::Animator> animator;

private:
    alignas(64) Standing standing_;

public:
    alignas(64) engine::Ref<Point> targetPoint;

private:
    engine::Ref<Point> goalOf_;
    engine::Transform* own_ = nullptr; // his transform (from Awake on; it stays his object's)
    // His animator's "isWalk" parameter, found for the animator with instance id walkParamOf_.
    engine::Animator::ParameterRef walkParam_;
    uint64_t walkParamOf_ = 0;

public:
    ~Prisoner() override;
    static void ReadTemplateProperties(Prisoner& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    engine::Ref<Point> ArriveSavePoint; // the last point reached
    // The last destination given (point position at the order, or the queue spot); queue
    // builders place the next prisoner relative to the last one's.
    engine::Vector3 assignPosition;
    int mission = 0;
    int OrderCellBedType = 0;                     // 0 none, 1 lower berth, 2 upper berth, 3 no free berth
    std::string lookDir;                          // "+x", "-x", "+z", "-z"; anything else keeps the facing
    EventDefine saveEvent = EventDefine::KeyDown; // the event of the last StopAction
    engine::Ref<engine::ParticleSystem> ps_start, ps_end;
    std::string modelName; // the pool key (model resource path)
    int workTime = 0;
    int eatTime = 0;
    int cureTime = 0;
    int shoppingTime = 0;
    std::string lastActionType; // "ProLine1Mgr".., "Restaurant", "Infirmary", "VendingMachine" or ""
    bool overWaitFlag = false;
    bool isPlayBubble = false;
    engine::Ref<engine::SkeletonGraphic> sAnim;
    engine::Ref<engine::Collider> coll;
    std::string initialClothes; // the model's own main texture

    // Speeds of the boost and of the tutorial's first work cycle. The end of a boost gives the
    // prisoner back the speed he walked at before it (the model's own, 3.5).
    static constexpr float kBoostSpeed = 4.0f;
    static constexpr float kFirstWorkSpeed = 10.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    int Mission() const { return mission; }
    void Mission(int m) { mission = m; }
    const std::string& ModelName() const { return modelName; }
    void ModelName(std::string name) { modelName = std::move(name); }

    void setNextPoint(Point* nextPoint);
    void setNextPosition(engine::Vector3 pos, std::string_view lookDir);
    engine::Vector3 GetAssignPosition() const { return assignPosition; }
    void SetAgentSpeen(float speed);
    void SetAgentAcceleration(float acceleration);
    void SetNMAgent(bool enable);
    void SetAnimRootMotion(bool enable);
    void StopAllAction();
    void PlayAction(std::string_view playMode);
    // Sets the flag false and, delayTime seconds later, broadcasts eventDefine with this
    // prisoner. Every call schedules its own event: two stops in a row broadcast both.
    void StopAction(std::string_view playMode, float delayTime, EventDefine eventDefine);
    // Broadcasts saveEvent (the event of the last stop).
    void BroadcastEvent();
    void BroadcastEvent(EventDefine eventDefine);
    void PlayActionWithEffect(std::string_view PLName);
    void StopActionWithEffect(std::string_view PLName, float delayTime, EventDefine eventDefine);
    // Leaves the game: per-visit state reset, back to the pool under modelName.
    void DestorySelf();
    void SetClothesToInit();
    void SetPrisonerColl(bool flag);
    void ShowEmoticon(); // the bubble after 2 s
    void ShowEmoticonReal();
    void SAnimCompleteEvent();
    void ClickBubble();

    // Bus handlers, from creation to destruction.
    void GameSpeedUp();
    void GameSpeedNor();

private:
    EventCenter::Subscriptions subscriptions_;
    // Update's steps, each called only while its flag is set (isMovingPoint, isMovingPosition, facingHeld_).
    void walkToPoint();
    void walkToPosition();
    // The walks' rarer turns, out of line: the frames of a walk under way stay short.
    [[gnu::noinline]] void endQueueWalk(engine::Vector3 own);
    void arriveAt(Point* point);
    void faceToward(engine::Vector3 target);
    void faceToward(engine::Vector3 target, engine::Vector3 own);
    void faceFirstCorner(engine::NavMeshAgent* a, engine::Vector3 own);
    void faceTowardFirstCorner(engine::NavMeshAgent* a, engine::Vector3 own);
    void setWalkFlag(bool walking);
    [[gnu::noinline]] void changeWalkFlag(bool walking);
    void holdFacing();
    void restoreHeldFacing();
    bool standsAsBefore() const;
    void keepStanding(const engine::NavMeshAgent* a);

    // The facing a walk ended with (the arrival counts within `distance`), put back once the
    // agent has walked the last bit to its destination, turning him the way he walked (while
    // facingHeld_).
    engine::Quaternion heldFacing_;
};

} // namespace prison
