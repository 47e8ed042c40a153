// Destruction requests, the end-of-frame destruction and compaction, and the scene switch.
#include <algorithm>

#include "engine/Barrier.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/detail/DestroyMarks.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Marks objects and components for destruction, destroys them at the end of the frame, and
// replaces the scene when asked. A request that is due at once sets destroyPending_ right away,
// while a delayed one only waits in pendingDestroys_. endOfFrame() carries out the entries that
// are due through destroyNow() and destroyComponent(), which set destroyed_ after the OnDestroy
// calls and raise needsCompact_. compact() then erases what carries destroyed_, and a pending
// scene switch runs last, on lists that are already settled.
void World::requestDestroy(Object* object, float delay) {
    if (object->isDestroyPending()) return;
    auto weak = object->weak_from_this();
    if (weak.expired()) return;
    if (delay <= 0) {
        ++detail::destroyMarks;
        noteOwnerChange();
        object->destroyPending_ = true;
        if (auto* c = dynamic_cast<Component*>(object)) {
            refreshLive(c);
            if (c->gameObject_) c->gameObject_->touchSubtree();
        }
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            // Components of a destroyed object stop at once, not only at the end of the frame.
            g->touchSubtree();
            // The whole subtree is marked, but only the object itself is queued: destroyNow()
            // reaches the descendants later.
            std::vector<GameObject*> stack{g};
            while (!stack.empty()) {
                GameObject* at = stack.back();
                stack.pop_back();
                at->destroyPending_ = true;
                ++at->subtreeVersion_;
                ++at->childrenVersion_; // its children are marked too
                for (auto& c : at->components_) {
                    c->destroyPending_ = true;
                    refreshLive(c.get());
                }
                for (GameObject* child : at->children_) stack.push_back(child);
            }
        }
    }
    // A delay of 2 asked for at time 10 is due at 12, and a negative delay counts as 0. A delayed
    // target is not marked, so it can be queued more than once; endOfFrame() drops the entries
    // left over.
    pendingDestroys_.push_back({weak, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::destroyComponent(Component* c) {
    if (c->destroyed_) return;
    noteOwnerChange();
    c->destroyPending_ = true;
    refreshLive(c);
    if (c->gameObject_) c->gameObject_->touchSubtree();
    detail::disableNotify(c);
    // A component that was not awoken gets no OnDestroy.
    if (c->awoken_) detail::callGuarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    noteOwnerChange(); // again: Refs read empty only from here
    needsCompact_ = true;
}

void World::destroyNow(GameObject* g) {
    if (g->destroyed_) return;
    noteOwnerChange();
    g->destroyPending_ = true;
    g->touchSubtree();
    // Children first copied: OnDestroy may reshape the hierarchy.
    auto kids = g->children_;
    // Every component is marked before the first OnDestroy runs, so a callback sees its siblings
    // as pending too.
    for (auto& c : g->components_) {
        c->destroyPending_ = true;
        refreshLive(c.get());
    }
    // The copy shares ownership, so the components outlive a change to the object's own list
    // during the callbacks.
    auto comps = g->components_;
    for (auto& c : comps) destroyComponent(c.get());
    for (GameObject* child : kids) destroyNow(child);
    if (g->parent_) {
        auto& sib = g->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        g->parent_ = nullptr;
        if (g->transform_) g->transform_->setParentTransform(nullptr);
    }
    g->children_.clear();
    g->destroyed_ = true;
    noteOwnerChange(); // again: Refs read empty only from here
    needsCompact_ = true;
}

void World::requestSceneSwitch(std::string scene, std::function<void()> onSwitched) {
    // A second request in the same frame replaces both the scene and the callback of the first.
    pendingScene_ = std::move(scene);
    pendingSceneSwitched_ = std::move(onSwitched);
    scenePending_ = true;
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto gone = [](const Component* c) { return c->destroyed_; };
    // The world's plain pointers go first: erasing the shared pointers below may free the
    // components this test reads.
    std::erase_if(components_, gone);
    for (auto& o : objects_)
        if (std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_; })) {
            ++o->componentsVersion_;
            o->touchSubtree();
        }
    // Before objects_ for the same reason, as the test reads the object.
    std::erase_if(tagged_, [](const GameObject* o) { return o->destroyed_; });
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::endOfFrame() {
    const double now = Time::timeAsDouble();
    // OnDestroy may destroy more: walk until the list is settled.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // The walk goes by index because a callback can append to the list and move it; the strong
        // reference keeps the target alive through its own destruction.
        auto strong = pendingDestroys_[i].object.lock();
        if (!strong) continue;
        if (pendingDestroys_[i].due > now) continue;
        // An emptied reference reads as expired, which is how the erase below finds the entries
        // that were carried out.
        pendingDestroys_[i].object.reset();
        if (auto* g = dynamic_cast<GameObject*>(strong.get()))
            destroyNow(g);
        else if (auto* c = dynamic_cast<Component*>(strong.get()))
            destroyComponent(c);
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.object.expired(); });
    // An object destroyed by another route can still be locked until compact() runs, so its later
    // entries are emptied here.
    for (auto& p : pendingDestroys_)
        if (auto strong = p.object.lock(); strong && strong->isDestroyed()) p.object.reset();
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.object.expired(); });
    compact();
    starting_.Compact();
    fixedUpdates_.Compact();
    updates_.Compact();
    lateUpdates_.Compact();
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });

    if (scenePending_) {
        scenePending_ = false;
        // The roots are gathered before any is destroyed, since callbacks may change objects_.
        // Only a root's own persistent_ flag is looked at; its children share its fate.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->parent_ && !o->persistent_ && !o->destroyed_) roots.push_back(o.get());
        for (GameObject* g : roots) destroyNow(g);
        compact();
        activeScene_ = pendingScene_;
        // Moved out before the call, so the callback can request another switch without
        // overwriting itself. That one waits for the next endOfFrame().
        auto switched = std::move(pendingSceneSwitched_);
        pendingSceneSwitched_ = nullptr;
        if (switched) Guard("scene switch", switched);
        compact();
    }
}

} // namespace engine
