// Registering, replacing, removing and advancing move orders.
#include "framework/services/ArriverSys.h"

#include <algorithm>

#include "engine/Barrier.h"
#include "engine/Log.h"

namespace prison {

// Keeps move orders in two places: a list that FixedUpdate walks and a map that finds the current
// order of an object. Both AddMover forms fill a Mover and pass it to registerMover, which retires
// the object's previous order. Leaving the service means setting the removed flag and dropping the
// map entry; the list entry goes in compact, which waits until no walk is running. A null object
// is accepted here, and the next FixedUpdate drops its order with a warning.
std::shared_ptr<Mover> ArriverSys::AddMover(engine::GameObject* obj, engine::Transform* target,
                                            std::function<void()> onCompelete, float speed, float minDis) {
    auto m = std::make_shared<Mover>();
    m->moveid = 1;
    m->target = engine::Ref<engine::Transform>(target);
    m->moverObj = engine::Ref<engine::GameObject>(obj);
    m->nav = engine::Ref<engine::NavMeshAgent>(obj ? obj->GetComponent<engine::NavMeshAgent>() : nullptr);
    m->onCompelete = std::move(onCompelete);
    m->speed = speed;
    m->minDis = minDis;
    return registerMover(std::move(m), obj ? obj->instanceId() : 0);
}

std::shared_ptr<Mover> ArriverSys::AddMover(engine::GameObject* obj, engine::Vector3 tarPos,
                                            std::function<void()> onCompelete, float speed, float minDis) {
    auto m = std::make_shared<Mover>();
    // Tells FixedUpdate to use tarPos as it stands; only moveid 1 reads the target node.
    m->moveid = 2;
    m->tarPos = tarPos;
    m->moverObj = engine::Ref<engine::GameObject>(obj);
    m->nav = engine::Ref<engine::NavMeshAgent>(obj ? obj->GetComponent<engine::NavMeshAgent>() : nullptr);
    m->onCompelete = std::move(onCompelete);
    m->speed = speed;
    m->minDis = minDis;
    return registerMover(std::move(m), obj ? obj->instanceId() : 0);
}

// The list gets the new order at its end, while the map entry is overwritten, so the object id
// leads to the newest order only.
std::shared_ptr<Mover> ArriverSys::registerMover(std::shared_ptr<Mover> mover, uint64_t objId) {
    {
        std::lock_guard<std::mutex> lock(lstLock_);
        moverLst.push_back(mover);
    }
    std::shared_ptr<Mover> old;
    {
        std::lock_guard<std::mutex> lock(dicLock_);
        auto it = obj2MoverDic.find(objId);
        if (it != obj2MoverDic.end()) {
            old = it->second;
            it->second = mover;
        } else {
            obj2MoverDic.emplace(objId, mover);
        }
    }
    // The flag is what stops a replaced order: during a walk it is still in the list, and
    // FixedUpdate skips it.
    if (old) old->removed = true;
    compact();
    return mover;
}

void ArriverSys::DeleMover(engine::GameObject* obj) {
    if (!obj) return;
    auto it = obj2MoverDic.find(obj->instanceId());
    if (it == obj2MoverDic.end()) return;
    it->second->removed = true;
    obj2MoverDic.erase(it);
    compact();
}

void ArriverSys::DeleMover(const Mover* mover) {
    if (!mover) return;
    for (auto& m : moverLst)
        if (m.get() == mover) m->removed = true;
    dropFromMap(mover);
    compact();
}

// Searches by the order's address, not by object id, so a handle to an already replaced order
// cannot remove the newer one.
void ArriverSys::dropFromMap(const Mover* mover) {
    for (auto it = obj2MoverDic.begin(); it != obj2MoverDic.end(); ++it)
        if (it->second.get() == mover) {
            obj2MoverDic.erase(it);
            return;
        }
}

void ArriverSys::compact() {
    // During a walk the list only grows; removed orders go once the walk is over.
    if (walking_ > 0) return;
    std::erase_if(moverLst, [](const std::shared_ptr<Mover>& m) { return m->removed; });
}

void ArriverSys::FixedUpdate() {
    ++walking_;
    // Indexed, with the size read again at each step, because a completion may append orders and
    // reallocate the list; iterators would not survive that.
    for (size_t i = 0; i < moverLst.size(); ++i) {
        std::shared_ptr<Mover> m = moverLst[i]; // held: a completion may drop it
        if (m->removed) continue;
        engine::GameObject* obj = m->moverObj.get();
        engine::NavMeshAgent* nav = m->nav.get();
        if (!obj || obj->isDestroyPending() || !nav || nav->isDestroyPending()) {
            engine::Debug::LogWarning("nav为空");
            DeleMover(m.get());
            continue;
        }
        engine::Vector3 goal = m->tarPos;
        if (m->moveid == 1) {
            engine::Transform* t = m->target.get();
            if (!t || t->isDestroyPending()) {
                engine::Debug::LogWarning("目标为空");
                DeleMover(m.get());
                continue;
            }
            // Read anew at every step, so the agent keeps chasing a node that moves.
            goal = t->position();
        }
        nav->isStopped = false;
        nav->speed = m->speed;
        nav->SetDestination(goal);
        const engine::Vector3 here = obj->transform()->position();
        // With minDis 0.5, a distance of 0.4 arrives and exactly 0.5 does not; a minDis of 0 never
        // arrives.
        if (!(engine::Vector3::Distance(goal, here) < m->minDis)) continue;
        // Sending the agent to where it already stands ends its walk short of the goal.
        nav->SetDestination(here);
        // Leaves the service before its completion runs, so that an order the completion
        // registers for the same object is the one that stays.
        m->removed = true;
        dropFromMap(m.get());
        if (m->onCompelete) engine::Guard("move order completion", m->onCompelete);
    }
    --walking_;
    compact();
}

} // namespace prison
