// A release desk's stamping timer and its queue.
#include "world/facilities/ReleaseOffice.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "framework/events/EventCenter.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Null when the child is missing or carries no Point; the callers then keep an empty reference.
Point* childPoint(const engine::Component& c, const char* name) {
    engine::Transform* t = c.transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Point>() : nullptr;
}

} // namespace

void ReleaseOffice::Awake() {
    // A point that is already set is kept; the child is looked up only to fill a gap.
    if (!workPoint) workPoint = childPoint(*this, "WorkPoint");
    if (!waitPoint) waitPoint = childPoint(*this, "WaitPoint");
    anim = GetComponent<engine::Animator>();
}

void ReleaseOffice::ShowImage(Prisoner* prisoner) {
    // A prisoner arriving at the wait point is turned away here, so he does not replace the one
    // being served.
    if (!prisoner || !workPoint || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    savePrisoner = prisoner;
    tempTime = 0;
    isShow = true;
    isOrder = true;
    if (anim) anim->SetBool("gaizhang", true);
}

void ReleaseOffice::action() {
    if (!isShow || tempTime >= showTime) return;
    tempTime += engine::Time::deltaTime();
    if (tempTime < showTime) return;
    // The desk is made free before the event goes out and before the queue is asked, because
    // `CheckWaitPrisoners` does nothing while `isOrder` is set.
    tempTime = 0;
    isShow = false;
    isOrder = false;
    if (anim) anim->SetBool("gaizhang", false);
    if (Prisoner* p = savePrisoner.get()) EventCenter::Send<EventDefine::ReleaseFinishedSendToPM>(p);
    savePrisoner = nullptr;
    CheckWaitPrisoners();
}

void ReleaseOffice::Enqueue(Prisoner& p) {
    if (waitPrisoners.empty() || !waitPrisoners.back()) {
        waitPrisoners.emplace_back(&p);
        p.setNextPoint(waitPoint.get());
        return;
    }
    // The line grows along -z, 1 unit behind the last prisoner's assigned position; each newcomer
    // keeps his own height.
    const engine::Vector3 last = waitPrisoners.back()->GetAssignPosition();
    waitPrisoners.emplace_back(&p);
    p.setNextPosition({last.x, p.transform()->position().y, last.z - 1.0f}, "+z");
}

void ReleaseOffice::CheckWaitPrisoners() {
    // Drops prisoners that no longer exist first, since the code below uses the remaining entries
    // without a null test.
    std::erase_if(waitPrisoners, [](const engine::Ref<Prisoner>& p) { return !p; });
    if (waitPrisoners.empty() || isOrder) return;
    // Holds the desk while the head walks from the wait point to the work point.
    isOrder = true;
    Prisoner* head = waitPrisoners.front().get();
    waitPrisoners.erase(waitPrisoners.begin());
    head->setNextPoint(workPoint.get());
    if (waitPrisoners.empty() || !waitPoint) return;
    waitPrisoners.front()->setNextPoint(waitPoint.get());
    const engine::Vector3 w = waitPoint->transform()->position();
    // Index 0 has just been sent to the wait point, so the rest stand `i` units behind it: with
    // the wait point at z = 10, index 2 goes to z = 8.
    for (size_t i = 1; i < waitPrisoners.size(); ++i) {
        Prisoner* p = waitPrisoners[i].get();
        p->setNextPosition({w.x, p->transform()->position().y, w.z - static_cast<float>(i)}, "+z");
    }
}

} // namespace prison
