// A van's drive along its chain: pass-through points, the parking stop with its report, the end and the pool.
#include "world/vehicles/Car.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

// Each frame carries a moving van straight towards its target point, and the type of the point it
// reaches decides what follows. Pass-through points hand over the next target at once, a parking
// point reports the load and pauses the drive on a timer, and an end point leads to the pool a
// second later. Movement needs both isMoving and a target, so clearing either one holds the van
// still.
void applyCar(Car& c, const nlohmann::json& j, const engine::TemplateContext&) {
    engine::ReadProperty(j, "CarSpeed", c.CarSpeed);
    engine::ReadProperty(j, "distance", c.distance);
}

constexpr const char* kMoveOnKey = "SetMovingTrue";

} // namespace

Car::~Car() = default;

void Car::ReadTemplateProperties(Car& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyCar(c, j, ctx);
}

void Car::Awake() {
    subscriptions_.Listen<EventDefine::PrisonCountRaise>(this, &Car::SetPrisonCountUp);
    subscriptions_.Listen<EventDefine::PrisonCountNor>(this, &Car::SetPrisonCountNor);
    subscriptions_.Listen<EventDefine::GuideResumeCar>(this, &Car::SetPrisonCountNor);
}

void Car::OnDestroy() { subscriptions_.Clear(); }

// Only a new van takes the load here; a reused one keeps what the events gave it.
void Car::Start() {
    prisonerCount = (CarMgr::Instance && CarMgr::Instance->prisonCountUpFlag) ? 6 : 3;
    // This check comes last so that it overrides the raised load: with the flag up and the stage
    // still 0, the van carries 1, not 6.
    if (GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_stage) == 0) prisonerCount = 1;
}

void Car::Update() {
    if (!isMoving) return;
    Point* target = targetPoint.get();
    if (!target) return;
    engine::Transform* t = transform();
    const engine::Vector3 goal = target->transform()->position();
    engine::Vector3 at = t->position();
    const float left = engine::Vector3::Distance(at, goal);
    // Skips a van already on its point, where the division by left below would have a zero
    // divisor.
    if (left > 1e-5f) {
        t->LookAt(goal);
        // Never past the point, so no frame length can make the van circle it.
        const float step = std::min(CarSpeed * engine::Time::deltaTime(), left);
        at = at + (goal - at) * (step / left);
        t->setPosition(at);
    }
    if (engine::Vector3::Distance(at, goal) <= distance) {
        // Cleared before arrive, because a pass-through point sets it again there; clearing it
        // afterwards would stop the van at each point.
        isMoving = false;
        arrive(target);
    }
}

void Car::arrive(Point* point) {
    switch (point->pointType) {
    case POINT_TYPE::END:
        targetPoint = nullptr;
        Invoke([this] { DestorySelf(); }, 1.0f);
        break;
    case POINT_TYPE::PARKING:
        EventCenter::Send<EventDefine::CarArrivePark>(prisonerCount, this);
        targetPoint = point->nextPoint;
        // Keyed so that DestorySelf can cancel it. If the van is set moving before the wait ends,
        // the late call merely sets isMoving again.
        Invoke([this] { SetMovingTrue(); }, kParkingWait, kMoveOnKey);
        break;
    default:
        targetPoint = point->nextPoint;
        isMoving = true;
        break;
    }
}

void Car::DestorySelf() {
    // A wait still pending from this trip could otherwise set the van moving after it has gone
    // back to the pool.
    CancelInvoke(kMoveOnKey);
    isMoving = false;
    if (PoolMgr* pool = PoolMgr::getInstance())
        pool->Unspawn(kPoolName, gameObject());
    else
        engine::GameObject::Destroy(gameObject());
}

void Car::setNextPoint(Point* nextPoint) {
    isMoving = true;
    targetPoint = nextPoint;
}

} // namespace prison
