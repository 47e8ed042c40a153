// One place of the canteen, the infirmary or the vending machines: reserved, used for its time, freed, the prisoner
// handed back after the facility's get-up delay.
#pragma once

#include <string_view>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventDefine.h"

namespace prison {

class Prisoner;

// A place goes free -> reserved (`isOrder`, by its manager) -> in use (`isShow`, from the
// prisoner's arrival) -> free again in the frame its activity ends. The prisoner stays on the
// spot for the facility's get-up delay while the place is already free for the next one.
class FacilityPlace : public engine::Component {
public:
    bool isShow = false;  // the activity runs
    bool isOrder = false; // reserved or in use
    float showTime = 0;   // duration of the activity, seconds
    float tempTime = 0;   // seconds of the activity elapsed
    engine::Ref<Prisoner> savePrisoner;
    engine::Ref<Point> workPoint;

    // What a facility does with a prisoner; the manager and the prisoner read it.
    struct Activity {
        std::string_view flag;     // the prisoner's animation flag
        std::string_view name;     // recorded as his last activity (the manager checks it)
        float getUpDelay;          // seconds from the end to the finished event
        EventDefine finishedEvent; // broadcast by the prisoner with himself
    };
    virtual const Activity& activity() const = 0;

    // Takes `workPoint` from the child "WorkPoint" unless the template gave one.
    void Awake() override;
    void Update() override { WorkAction(); }
    // Each frame: runs the activity while it lasts; at its end frees the place at once and lets
    // the prisoner get up and hand himself back.
    void WorkAction();
    // The prisoner arrived at one of this place's points: recorded; the activity starts only
    // when he stands at `workPoint`.
    void ShowImage(Prisoner* prisoner);

    // A duration drawn once per place: uniform in [min, max], both ends included; when min is
    // above max, max becomes min + 2 first (the fields are changed as the draw is made).
    static float DrawShowTime(float& min, float& max);

protected:
    // The prisoner's visit counter of this facility.
    virtual int& visitCounter(Prisoner& p) const = 0;
    // Turns the prisoner for the activity.
    virtual void turnPrisoner(Prisoner& p) = 0;
    // After the activity has started.
    virtual void onShow() {}
};

} // namespace prison
