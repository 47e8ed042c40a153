// A canteen seat: the prisoner eats for the seat's own time, drawn once when the scene starts.
#pragma once

#include <string>

#include "world/facilities/FacilityPlace.h"

namespace prison {

// Template properties: {"eatTimeMin", "eatTimeMax", "direction": "-z" or "+z", "showTime"}.
class RestaurantSeat : public FacilityPlace {
public:
    float eatTimeMin = 9.0f;
    float eatTimeMax = 12.0f;
    std::string direction = "-z"; // "+z" turns the prisoner the other way

    RestaurantSeat() { showTime = 9.0f; }
    void Start() override;
    const Activity& activity() const override;

protected:
    int& visitCounter(Prisoner& p) const override;
    void turnPrisoner(Prisoner& p) override;
};

} // namespace prison
