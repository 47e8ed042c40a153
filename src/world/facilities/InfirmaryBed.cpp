// An infirmary bed's curing time, pose and hand-back.
#include "world/facilities/InfirmaryBed.h"

#include "engine/Transform.h"
#include "world/prisoners/Prisoner.h"

namespace prison {

// Replaces the 6 seconds set by the constructor, so each later visit to this bed lasts the drawn
// time.
void InfirmaryBed::Start() { showTime = DrawShowTime(cureTimeMin, cureTimeMax); }

const FacilityPlace::Activity& InfirmaryBed::activity() const {
    // One static object shared by the beds, so the returned reference stays valid.
    static const Activity a{"isCure", "Infirmary", 4.5f, EventDefine::InfirmaryFinishedSendToPM};
    return a;
}

int& InfirmaryBed::visitCounter(Prisoner& p) const { return p.cureTime; }

void InfirmaryBed::turnPrisoner(Prisoner& p) { p.transform()->setLocalEulerAngles({0, -10, 0}); }

} // namespace prison
