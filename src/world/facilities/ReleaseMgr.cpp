// The release office's choice of desk and its arrivals.
#include "world/facilities/ReleaseMgr.h"

#include "engine/GameObject.h"
#include "framework/events/EventCenter.h"
#include "world/prisoners/Prisoner.h"

namespace prison {

void ReleaseMgr::Awake() { Instance = engine::Ref<ReleaseMgr>(this); }

void ReleaseMgr::Start() {
    subscriptions_.Listen<EventDefine::ArrangePrisonToRelease>(this, &ReleaseMgr::ArrangeWork);
    subscriptions_.Listen<EventDefine::ArriveTheRelease>(this, &ReleaseMgr::setWorkShow);
}

void ReleaseMgr::OnDestroy() { subscriptions_.Clear(); }

void ReleaseMgr::readDesks() {
    const uint64_t version = gameObject()->subtreeVersion();
    // `desksRead_` forces the first reading even if the subtree's version equals the initial 0 of
    // `desksVersion_`. Afterwards the list is rebuilt only when the version has moved.
    if (desksRead_ && desksVersion_ == version) return;
    desksRead_ = true;
    desksVersion_ = version;
    ros.clear();
    for (ReleaseOffice* d : gameObject()->GetComponentsInChildren<ReleaseOffice>()) ros.emplace_back(d);
}

int ReleaseMgr::GetSeatCount() {
    readDesks();
    return static_cast<int>(ros.size());
}

void ReleaseMgr::ArrangeWork(Prisoner* p) {
    readDesks();
    // Without a desk the prisoner is given no next point here.
    if (!p || ros.empty()) return;
    for (const auto& d : ros) {
        if (d->waitPrisoners.empty() && !d->isOrder) {
            // Reserved before he walks, so the next prisoner arranged does not get the same desk.
            d->isOrder = true;
            p->setNextPoint(d->workPoint.get());
            return;
        }
    }
    // Stable: the first of the shortest queues, in hierarchy order.
    ReleaseOffice* d = ros.front().get();
    // The strict comparison keeps the earlier desk on a tie: queues of 2, 1 and 1 give the second
    // desk.
    for (const auto& o : ros)
        if (o->waitPrisoners.size() < d->waitPrisoners.size()) d = o.get();
    d->Enqueue(*p);
}

void ReleaseMgr::setWorkShow(Prisoner* p) {
    readDesks();
    const Point* at = p ? p->ArriveSavePoint.get() : nullptr;
    const engine::GameObject* owner = at ? at->ownGameObj.get() : nullptr;
    if (!owner) return;
    for (const auto& d : ros) {
        if (d->gameObject() == owner) {
            // Arrivals at the desk's wait point get here as well; `ShowImage` starts work only for
            // the work point.
            d->ShowImage(p);
            return;
        }
    }
}

} // namespace prison
