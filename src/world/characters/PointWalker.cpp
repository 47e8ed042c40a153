// The staff walkers' step: face the point, walk forward, wait at it, take the next one.
#include "world/characters/PointWalker.h"

#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace prison {

namespace {
engine::Routine waitThenNext(PointWalker* w, float seconds) {
    co_yield engine::Wait::Seconds(seconds);
    Point* at = w->targetPoint.get();
    Point* next = at ? at->nextPoint.get() : nullptr;
    // The open end of a chain: the walker stays at its last point.
    if (!next) co_return;
    w->targetPoint = engine::Ref<Point>(next);
    w->isMoving = true;
}
} // namespace

void PointWalker::Update() {
    if (!isMoving) return;
    Point* target = targetPoint.get();
    if (!target) {
        isMoving = false;
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 goal = target->transform()->position();
    t->LookAt(goal);
    t->Translate(t->forward() * (walkSpeed() * engine::Time::deltaTime()));
    if (engine::Vector3::Distance(t->position(), goal) <= arriveDistance()) {
        isMoving = false;
        StartCoroutine(waitThenNext(this, pauseTime()));
    }
}

} // namespace prison
