// The policeman and the manager that would spawn him.
#include "world/characters/Policeman.h"

#include "engine/Transform.h"
#include "framework/singletons/PoolMgr.h"
#include "world/characters/PolicemanMgr.h"

namespace prison {

// Puts policemen on a chain of path points: the CreatePoliceman event reaches the manager, which
// spawns a pooled object, poses it at the point and calls setNextPoint; PointWalker's Update then
// does the walking.
void Policeman::setNextPoint(Point* p) {
    targetPoint = engine::Ref<Point>(p);
    isMoving = p != nullptr;
}

void PolicemanMgr::Awake() {
    Instance = engine::Ref<PolicemanMgr>(this);
    subscriptions_.Listen<EventDefine::CreatePoliceman>(this, &PolicemanMgr::CreatePoliceman);
}

// Ends the subscription made in Awake, which calls back into this object.
void PolicemanMgr::OnDestroy() { subscriptions_.Clear(); }

void PolicemanMgr::CreatePoliceman(Point* point) {
    PoolMgr* pool = PoolMgr::getInstance();
    if (!point || !pool) return;
    engine::GameObject* go = pool->Spawn(kPolicemanPath, gameObject());
    if (!go) return;
    go->transform()->setPosition(point->transform()->position());
    go->transform()->setRotation(point->transform()->rotation());
    Policeman* cop = go->GetComponent<Policeman>();
    // Added only when missing, so an object that already carries the component does not get a
    // second one.
    if (!cop) cop = go->AddComponent<Policeman>();
    // He already stands on the point, so he heads for its successor; at the end of a chain that is
    // null and he stays put.
    cop->setNextPoint(point->nextPoint.get());
}

} // namespace prison
