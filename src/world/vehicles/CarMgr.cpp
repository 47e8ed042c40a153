// The van cadence from the prison's arrival rate, and stopping and resuming on the queue flags.
#include "world/vehicles/CarMgr.h"

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/vehicles/Car.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// Counts game time while isStart is set and sends a van from the start point whenever the interval
// has passed. Each dispatch also reads the arrival rate again, so a changed rate shapes the wait
// that follows. The cell and gate flags together decide whether the count runs, and the tutorial
// can start it directly.
void applyCarMgr(CarMgr& m, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    if (auto it = j.find("saveStartPoint"); it != j.end())
        m.saveStartPoint = ctx.FindComponent<Point>(it->get<std::string>());
}

} // namespace

CarMgr::~CarMgr() = default;

void CarMgr::ReadTemplateProperties(CarMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyCarMgr(c, j, ctx);
}

void CarMgr::Awake() {
    Instance = this;
    subscriptions_.Listen<EventDefine::PrisonCountRaise>(this, &CarMgr::SetPrisonCountUp);
    subscriptions_.Listen<EventDefine::PrisonCountNor>(this, &CarMgr::SetPrisonCountNor);
    subscriptions_.Listen<EventDefine::GuideResumeCar>(this, &CarMgr::ResumeCar);
}

void CarMgr::OnDestroy() {
    subscriptions_.Clear();
    // Clears the shared reference only if it still points here, so a manager that has since taken
    // over stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void CarMgr::Update() { creatrCar(); }

void CarMgr::StartCar() {
    // Sent before the stage is checked, so the tutorial gets its single van while isStart remains
    // as it was.
    creatrCarIns();
    if (GamePlayerPrefs::GetInt(Key::Guide_first_stage) == 1) isStart = true;
}

void CarMgr::ResumeCar() {
    // Starts the cadence without consulting the queue flags; they take effect again at the next
    // CheckFlag. The stored 1 lets a later StartCar begin periodic vans by itself.
    isStart = true;
    GamePlayerPrefs::SetInt(Key::Guide_first_stage, 1);
    creatrCarIns();
}

void CarMgr::SetCellFlag(bool isCellFlag) {
    cellFlag = isCellFlag;
    CheckFlag();
}

void CarMgr::SetGateFlag(bool isGateFlag) {
    gateFlag = isGateFlag;
    CheckFlag();
}

void CarMgr::CheckFlag() {
    // Stopping leaves tempTime alone: halted at 20 of 30 seconds, the next van comes 10 seconds
    // after resuming. With both flags down, both reasons below are sent, 1 and then 2.
    isStart = cellFlag && gateFlag;
    if (isStart) {
        EventCenter::Send<EventDefine::PrisonerLineUpNotThanCount>();
        return;
    }
    if (!gateFlag) EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(1);
    if (!cellFlag) EventCenter::Send<EventDefine::PrisonerLineUpThanCount>(2);
}

float CarMgr::IntervalForRate(int rate) {
    const int vansPerMinute = rate / 3;
    // A rate below 3 (tables can give any) still brings one van a minute.
    if (vansPerMinute <= 0) return 60.0f;
    // Both divisions drop the remainder: a rate of 20 gives 6 vans and 10 seconds, a rate of 21
    // gives 7 vans and 8 seconds.
    return static_cast<float>(60 / vansPerMinute);
}

void CarMgr::creatrCarIns() {
    Point* start = saveStartPoint.get();
    PoolMgr* pool = PoolMgr::getInstance();
    engine::GameObject* van = (start && pool) ? pool->Spawn(Car::kPoolName, gameObject()) : nullptr;
    if (Car* car = van ? van->GetComponent<Car>() : nullptr) {
        engine::Transform* t = van->transform();
        // The position is set first because LookAt turns the van from where it stands. Without a
        // next point it keeps the start point's rotation.
        t->setPosition(start->transform()->position());
        t->setRotation(start->transform()->rotation());
        Point* next = start->nextPoint.get();
        if (next) t->LookAt(next->transform()->position());
        car->targetPoint = next;
        car->isMoving = true;
    }
    GameDataMgr* data = GameDataMgr::Instance.get();
    // Runs even when no van could be spawned; without game data the previous interval stays.
    if (data) CDTime = IntervalForRate(data->GetPrisonerComeInSpeed(true));
}

void CarMgr::creatrCar() {
    if (!isStart || tempTime >= CDTime) return;
    tempTime += engine::Time::deltaTime();
    if (tempTime >= CDTime) {
        tempTime = 0.0f;
        creatrCarIns();
    }
}

} // namespace prison
