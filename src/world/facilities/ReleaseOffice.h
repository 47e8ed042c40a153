// A release desk: stamps one prisoner at a time, hands him back and calls the next of its queue.
#pragma once

#include <vector>

#include "data/points/Point.h"
#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace prison {

class Prisoner;

// On a desk object below ReleaseMgr. Its children "WorkPoint" (type RELEASE, owned by the desk)
// and "WaitPoint" and its animator (flag "gaizhang") are found when it is created. The queue
// runs along -z from the wait point, everyone facing +z. Times in seconds of game time.
class ReleaseOffice : public engine::Component {
public:
    bool isShow = false;  // stamping
    bool isOrder = false; // reserved or stamping
    float showTime = 1.0f;
    float tempTime = 0.0f;
    engine::Ref<Prisoner> savePrisoner; // the prisoner in service
    engine::Ref<Point> workPoint;
    std::vector<engine::Ref<Prisoner>> waitPrisoners; // head first
    engine::Ref<Point> waitPoint;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void Update() override { action(); }

    // The prisoner arrived at one of the desk's points; the stamping starts (and he becomes the
    // prisoner in service) only when he stands at the work point.
    void ShowImage(Prisoner* prisoner);
    // Calls the head of the queue to the work point (unless the desk is reserved) and moves the
    // others up.
    void CheckWaitPrisoners();
    // Sends p to the end of the queue (the wait point when it is empty).
    void Enqueue(Prisoner& p);

private:
    void action();
};

} // namespace prison
