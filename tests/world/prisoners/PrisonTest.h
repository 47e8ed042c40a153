// Fixture of the prison's tests: the compact layout of a player past the tutorial, with its managers at hand.
#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "support/EventRecorder.h"
#include "support/LayoutTest.h"

namespace prison {

class CarMgr;
class Gate;
class GateMgr;
class Point;
class Prisoner;
class PrisonerMgr;

namespace testing {

class PrisonTest : public LayoutTest {
protected:
    // Past the tutorial with `gates` saved gates; `tutorial` leaves the tutorial flags at 0.
    void BuildPrison(int gates = 1, bool tutorial = false);

    // A prisoner from the pool at a scene point (default: where vans unload).
    Prisoner* NewPrisoner(std::string_view pointPath = "PrisonerPoints/StartPoint");
    Point* ScenePoint(std::string_view path) const;
    std::vector<Gate*> Gates() const;

    PrisonerMgr* pm = nullptr;
    GateMgr* gm = nullptr;
    CarMgr* cm = nullptr;
    EventRecorder events;
};

} // namespace testing
} // namespace prison
