// The van service: sends a pooled van at an interval from the prison's arrival rate, stops while queues are long.
#pragma once

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "engine/Template.h"

namespace prison {

// One per game scene; sets `Instance` and subscribes when created. Template property:
// {"saveStartPoint": point path}. Times in seconds of game time.
class CarMgr : public engine::Component {
public:
    ~CarMgr() override;
    static void ReadTemplateProperties(CarMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static inline engine::Ref<CarMgr> Instance;

    bool isStart = false;
    bool cellFlag = true;
    bool gateFlag = true;
    engine::Ref<Point> saveStartPoint;
    float CDTime = 56.0f;
    float tempTime = 0.0f;
    bool prisonCountUpFlag = false;

    void Awake() override;
    void Update() override; // creatrCar
    void OnDestroy() override;

    // Bus handlers: PrisonCountRaise (96), PrisonCountNor (97), GuideResumeCar (100).
    void SetPrisonCountUp() { prisonCountUpFlag = true; }
    void SetPrisonCountNor() { prisonCountUpFlag = false; }
    void ResumeCar();

    // First van at once; periodic vans once the tutorial's first stage is over.
    void StartCar();
    void SetCellFlag(bool isCellFlag);
    void SetGateFlag(bool isGateFlag);
    void CheckFlag();
    void creatrCarIns();
    void creatrCar();
    // Seconds between two vans for an arrival rate (prisoners per minute); at least one van a
    // minute for rates below 3.
    static float IntervalForRate(int rate);

private:
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
