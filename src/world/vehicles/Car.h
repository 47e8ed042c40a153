// A prison van: drives its chain of path points, reports its load at the parking point, returns to the pool at
// the end.
#pragma once

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "engine/Template.h"

namespace prison {

// On the pooled "Prefabs/Role/PrisonCar_2" model. Speed in world units per second.
class Car : public engine::Component {
public:
    ~Car() override;
    static void ReadTemplateProperties(Car& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static constexpr const char* kPoolName = "Prefabs/Role/PrisonCar_2";
    static constexpr float kParkingWait = 10.0f; // seconds before a parked van drives on by itself

    float CarSpeed = 7.0f;
    engine::Ref<Point> targetPoint;
    float distance = 0.2f;
    bool isMoving = false;
    int prisonerCount = 3;

    void Awake() override;
    void Start() override; // the load of a new van
    void Update() override;
    void OnDestroy() override;

    // Bus handlers: PrisonCountRaise (96), PrisonCountNor (97) and GuideResumeCar (100).
    void SetPrisonCountUp() { prisonerCount = 6; }
    void SetPrisonCountNor() { prisonerCount = 3; }

    void SetMoving(bool moveflag) { isMoving = moveflag; }
    void SetMovingTrue() { isMoving = true; }
    void DestorySelf();
    void setNextPoint(Point* nextPoint);
    void GameSpeedUp() { CarSpeed = 14.0f; }
    void GameSpeedNor() { CarSpeed = 7.0f; }

private:
    EventCenter::Subscriptions subscriptions_;
    void arrive(Point* point);
};

} // namespace prison
