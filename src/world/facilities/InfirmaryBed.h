// An infirmary bed: the prisoner is cured for the bed's own time, drawn once when the scene starts.
#pragma once

#include "world/facilities/FacilityPlace.h"

namespace prison {

// Template properties: {"cureTimeMin", "cureTimeMax", "showTime"}.
class InfirmaryBed : public FacilityPlace {
public:
    float cureTimeMin = 6.0f;
    float cureTimeMax = 10.0f;

    InfirmaryBed() { showTime = 6.0f; }
    void Start() override;
    const Activity& activity() const override;

protected:
    int& visitCounter(Prisoner& p) const override;
    void turnPrisoner(Prisoner& p) override;
};

} // namespace prison
