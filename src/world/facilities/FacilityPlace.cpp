// The shared place of the canteen, infirmary and vending machines, and the manager's search for a free one.
#include "world/facilities/FacilityPlace.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "world/facilities/FacilityMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {

// Runs a timed visit at a place with a work point, and holds the search helpers that FacilityMgr
// uses. ReservePlace sets isOrder and sends the prisoner, ShowImage starts the timer once his
// arrival point is the work point, and WorkAction counts up to showTime, frees the place and makes
// him get up. A place therefore stays reserved from the sending until the timer ends, and
// FindFreePlace passes over it for that time.
void FacilityPlace::Awake() {
    if (workPoint) return;
    if (engine::Transform* t = transform()->Find("WorkPoint")) workPoint = t->gameObject()->GetComponent<Point>();
}

float FacilityPlace::DrawShowTime(float& min, float& max) {
    // Both parameters are references, so the corrected upper bound stays in the caller's variable:
    // 15 and 13 become 15 and 17.
    if (min > max) max = min + 2.0f;
    return engine::Random::Range(min, max);
}

void FacilityPlace::ShowImage(Prisoner* prisoner) {
    savePrisoner = prisoner;
    if (!prisoner || !workPoint || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    tempTime = 0;
    isShow = true;
    turnPrisoner(*prisoner);
    prisoner->PlayAction(activity().flag);
    onShow();
}

void FacilityPlace::WorkAction() {
    if (!isShow || tempTime >= showTime) return;
    tempTime += engine::Time::deltaTime();
    if (tempTime < showTime) return;
    tempTime = 0;
    isShow = false;
    isOrder = false; // free for the next reservation while this prisoner gets up
    Prisoner* p = savePrisoner.get();
    // The place is already free at this point, so a prisoner who no longer exists does not keep it
    // reserved.
    if (!p) return;
    const Activity& a = activity();
    ++visitCounter(*p);
    p->lastActionType = a.name;
    p->StopAction(a.flag, a.getUpDelay, a.finishedEvent);
}

namespace detail {

int FindFreePlace(const std::vector<FacilityPlace*>& places) {
    const int n = static_cast<int>(places.size());
    for (int i : FuncUtil::GetRandomSequence(n, n))
        if (!places[i]->isOrder) return i;
    return -1;
}

int FindArrivalPlace(const std::vector<FacilityPlace*>& places, const Prisoner& p) {
    const Point* at = p.ArriveSavePoint.get();
    const engine::GameObject* owner = at ? at->ownGameObj.get() : nullptr;
    if (!owner) return -1;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i]->gameObject() == owner) return static_cast<int>(i);
    return -1;
}

void ReservePlace(FacilityPlace& place, Prisoner& p) {
    place.isOrder = true;
    p.setNextPoint(place.workPoint.get());
}

} // namespace detail

} // namespace prison
