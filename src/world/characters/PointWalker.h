// A walker that follows a chain of path points, turning to each and waiting at each; base of the staff walkers.
#pragma once

#include "data/points/Point.h"
#include "engine/Component.h"

namespace prison {

// Each frame while isMoving: face targetPoint, step forward speed x frame time; within
// distance of it, stop and wait waitTime seconds, then take its nextPoint and go on. At the
// open end of a chain (no nextPoint) the walker stays at the last point.
class PointWalker : public engine::Component {
public:
    engine::Ref<Point> targetPoint;
    bool isMoving = false;

    void Update() override;

protected:
    virtual float walkSpeed() const = 0;
    virtual float arriveDistance() const = 0;
    virtual float pauseTime() const = 0;
};

} // namespace prison
