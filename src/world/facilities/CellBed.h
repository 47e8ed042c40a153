// A bunk bed of a cell: two berths and a hidden wait, each phase with its own sleep timer and its own prisoner.
#pragma once

#include <deque>

#include "data/points/Point.h"
#include "engine/Component.h"

namespace prison {

class Prisoner;

// On a bed object of a cell; its child "WorkPoint" (type CELL, owned by the bed) is found when
// it is created. Three phases run side by side, each on its own timer of `showTime` seconds:
//   upper berth  (`isUpShow`):   the prisoner lying there gets up 3 s after its end;
//   lower berth  (`isDownShow`): the prisoner lying there gets up 2.5 s after its end;
//   hidden wait  (`isHidePrisoner`): prisoners without a berth wait out of sight in arrival
//     order; each end of the phase shows the first one again and hands him over at once, and
//     the phase runs again while others wait. A hidden arrival joins a running phase.
// An arrival starts only its own phase. A berth is reserved (`isUpOrder`, `isDownOrder`) from
// the moment a prisoner is sent to it until its phase ends.
class CellBed : public engine::Component {
public:
    static constexpr float kUpGetUpDelay = 3.0f;
    static constexpr float kDownGetUpDelay = 2.5f;

    bool isUpShow = false;
    bool isUpOrder = false;
    bool isDownShow = false;
    bool isDownOrder = false;
    bool isHidePrisoner = false;
    // Seconds of each phase so far.
    float upTempTime = 0.0f;
    float downTempTime = 0.0f;
    float hideTempTime = 0.0f;
    float showTime = 9.0f; // drawn once when the bed starts
    float sleepTimeMin = 9.0f;
    float sleepTimeMax = 13.0f;
    engine::Ref<Point> workPoint;
    engine::Ref<Prisoner> upPrisoner, downPrisoner;
    std::deque<engine::Ref<Prisoner>> hidePrisoners; // arrival order

    bool IsUpOrder() const { return isUpOrder; }
    bool IsDownOrder() const { return isDownOrder; }

    void Awake() override;
    void Start() override;
    void Update() override; // UpShow, DownShow, HideSelf

    // A prisoner sent to this bed has arrived; nothing unless he stands at the work point.
    void ShowImage(Prisoner* prisoner);

private:
    void UpShow();
    void DownShow();
    void HideSelf();
    // Lets a lying prisoner get up and hand himself over after the delay.
    static void getUp(Prisoner* p, const char* flag, float delay);
};

} // namespace prison
