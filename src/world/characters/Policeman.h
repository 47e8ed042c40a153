// A policeman who walks a chain of path points once setNextPoint has given him a target.
#pragma once

#include "world/characters/PointWalker.h"

namespace prison {

class Policeman : public PointWalker {
public:
    float speed = 4.0f;
    float distance = 0.1f;
    float tempTime = 20.0f;

    void setNextPoint(Point* p);

protected:
    float walkSpeed() const override { return speed; }
    float arriveDistance() const override { return distance; }
    float pauseTime() const override { return tempTime; }
};

} // namespace prison
