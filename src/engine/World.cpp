// The frame loop, object and component registries, routines, delayed calls and destruction.
#include "engine/World.h"

#include <algorithm>

#include "engine/AsyncOperation.h"
#include "engine/Barrier.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/ProcessSettings.h"
#include "engine/Random.h"
#include "engine/Stores.h"
#include "engine/Time.h"
#include "engine/TimeState.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/WorldLocal.h"
#include "engine/anim/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace detail {

std::string describe(const Component* c) {
    const GameObject* g = c ? c->gameObject() : nullptr;
    return g ? "'" + g->name() + "'" : std::string("a detached component");
}

void awakeAndEnable(Component* c) { World::awakeAndEnable(c); }
void disableNotify(Component* c) { World::disableNotify(c); }

} // namespace detail

void World::awakeAndEnable(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        detail::callGuarded(c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledNotified_ && !c->isDestroyPending() && c->gameObject_ &&
        c->gameObject_->activeInHierarchy()) {
        c->enabledNotified_ = true;
        detail::callGuarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void World::disableNotify(Component* c) {
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    detail::callGuarded(c, "OnDisable", [&] { c->OnDisable(); });
}

World& World::Get() {
    static World world;
    return world;
}

void World::registerObject(std::shared_ptr<GameObject> object) { objects_.push_back(std::move(object)); }
void World::registerComponent(Component* component) { components_.push_back(component); }

World::HookId World::AddHook(FramePhase phase, std::function<void(float)> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void World::RemoveHook(HookId id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr; // compacted after the frame; the walk may be running
}

void World::runHooks(FramePhase phase, float dt) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn; // a hook may add hooks
        Guard("frame hook", [&] { fn(dt); });
    }
}

void World::forEachComponent(const std::function<void(Component*)>& fn) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->isDestroyPending() && c->awoken_) fn(c);
    }
}

void World::runStarts() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        detail::callGuarded(c, "Start", [&] { c->Start(); });
    }
}

void World::Step(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    auto& t = detail::timeState();
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;

    runStarts();

    fixedAccumulator_ += t.deltaTime;
    constexpr double step = Time::fixedDeltaTime();
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        t.inFixedStep = true;
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled())
                detail::callGuarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        detail::StepAgentsAndTriggers(static_cast<float>(step));
        runHooks(FramePhase::PhysicsStep, static_cast<float>(step));
        t.inFixedStep = false;
    }

    {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled()) detail::callGuarded(c, "Update", [&] { c->Update(); });
        }
    }

    runDelayedCalls();
    runRoutines();
    Tweens::Tick(t.deltaTime, t.unscaledDeltaTime); // value animations
    runHooks(FramePhase::Navigation, t.deltaTime);

    {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled()) detail::callGuarded(c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }

    EventSystem::RunFrame(); // UI layout, hit test and pointer events, then the input edges are cleared
    runHooks(FramePhase::UiRebuild, t.deltaTime);
    FlushStores(); // the frame's preference and save-store changes: one write per file
    endOfFrame();
    inFrame_ = false;
}

// ---- delayed calls ----

void World::addDelayedCall(Component* owner, std::function<void()> fn, float delay, std::string key) {
    DelayedCall call{Ref<Component>(owner), owner,         std::move(fn), Time::timeAsDouble() + std::max(0.0f, delay),
                     Time::frameCount(),    std::move(key)};
    delayedCalls_.push_back(std::move(call));
}

void World::cancelDelayedCalls(const Component* owner, const std::string* key) {
    for (auto& c : delayedCalls_)
        if (c.ownerRaw == owner && (!key || c.key == *key)) c.cancelled = true;
}

bool World::hasDelayedCall(const Component* owner, const std::string& key) const {
    for (const auto& c : delayedCalls_)
        if (!c.cancelled && c.ownerRaw == owner && c.key == key) return true;
    return false;
}

void World::runDelayedCalls() {
    const double now = Time::timeAsDouble();
    const uint64_t frame = Time::frameCount();
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        DelayedCall& c = delayedCalls_[i];
        if (c.cancelled) continue;
        Component* owner = c.owner.get();
        if (!owner || owner->isDestroyPending()) {
            c.cancelled = true; // dropped with its owner
            continue;
        }
        if (c.frame >= frame || now < c.due) continue;
        c.cancelled = true;
        auto fn = std::move(c.fn); // the call may add calls and move the vector
        detail::callGuarded(owner, "Invoke", fn);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

// ---- routines ----

RoutineHandle World::startRoutine(Component* host, Routine routine) {
    if (!routine.valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    startRoutineHandle(host, routine.release(), state);
    return state;
}

void World::startRoutineHandle(Component* host, std::coroutine_handle<Routine::promise_type> h,
                               const RoutineHandle& state) {
    state->handle_ = h;
    h.promise().state = state.get();
    state->host_ = Ref<Component>(host);
    routines_.push_back(state);
    stepRoutine(state); // the first step runs at once
}

void World::stopRoutine(const RoutineHandle& routine) {
    if (routine) routine->done_ = true;
}

void World::stopRoutines(const Component* host) {
    for (auto& r : routines_)
        if (r->host_.raw() == host) r->done_ = true;
}

void World::stepRoutine(const RoutineHandle& r) {
    if (r->done_ || r->running_ || !r->handle_) return;
    Component* host = r->host_.get();
    if (!host || host->isDestroyPending()) {
        r->done_ = true;
        return;
    }
    r->running_ = true;
    r->lastStepFrame_ = Time::frameCount();
    r->wait_ = WaitInstruction{};
    auto h = r->handle_;
    h.resume();
    r->running_ = false;
    auto& promise = h.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Debug::LogError("routine on " + detail::describe(host) + " failed: " + e.what());
        } catch (...) { Debug::LogError("routine on " + detail::describe(host) + " failed: unknown error"); }
        promise.error = nullptr;
        r->done_ = true;
        return;
    }
    if (h.done()) {
        r->done_ = true;
        return;
    }
    if (promise.pendingChild) {
        auto child = std::make_shared<RoutineState>();
        auto childHandle = promise.pendingChild;
        promise.pendingChild = {};
        WaitInstruction w;
        w.kind = WaitInstruction::Kind::Routine;
        w.routine = child;
        r->wait_ = w;
        startRoutineHandle(host, childHandle, child);
    }
}

void World::runRoutines() {
    const uint64_t frame = Time::frameCount();
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineHandle r = routines_[i];
        if (r->done_ || r->running_) continue;
        Component* host = r->host_.get();
        if (!host || host->isDestroyPending()) {
            r->done_ = true;
            continue;
        }
        if (r->lastStepFrame_ >= frame) continue;
        bool ready = false;
        switch (r->wait_.kind) {
        case WaitInstruction::Kind::NextFrame: ready = true; break;
        case WaitInstruction::Kind::Seconds: ready = Time::timeAsDouble() >= r->waitUntilTime_; break;
        case WaitInstruction::Kind::Realtime: ready = Time::unscaledTimeAsDouble() >= r->waitUntilTime_; break;
        case WaitInstruction::Kind::Until: {
            const bool ok = Guard("routine wait condition", [&] { ready = r->wait_.until && r->wait_.until(); });
            if (!ok) r->done_ = true;
            break;
        }
        case WaitInstruction::Kind::Routine: ready = !r->wait_.routine || r->wait_.routine->done(); break;
        case WaitInstruction::Kind::Async: ready = !r->wait_.async || r->wait_.async->isDone(); break;
        }
        if (ready && !r->done_) stepRoutine(r);
    }
    std::erase_if(routines_, [](const RoutineHandle& r) {
        if (!r->done_ || r->running_) return false;
        if (r->handle_) {
            r->handle_.destroy();
            r->handle_ = {};
        }
        return true;
    });
}

// ---- destruction and scene switch ----

void World::requestDestroy(Object* object, float delay) {
    if (object->isDestroyPending()) return;
    auto weak = object->weak_from_this();
    if (weak.expired()) return;
    if (delay <= 0) {
        object->destroyPending_ = true;
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            // Components of a destroyed object stop at once, not only at the end of the frame.
            std::vector<GameObject*> stack{g};
            while (!stack.empty()) {
                GameObject* at = stack.back();
                stack.pop_back();
                at->destroyPending_ = true;
                for (auto& c : at->components_) c->destroyPending_ = true;
                for (GameObject* child : at->children_) stack.push_back(child);
            }
        }
    }
    pendingDestroys_.push_back({weak, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::destroyComponent(Component* c) {
    if (c->destroyed_) return;
    c->destroyPending_ = true;
    detail::disableNotify(c);
    if (c->awoken_) detail::callGuarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    needsCompact_ = true;
}

void World::destroyNow(GameObject* g) {
    if (g->destroyed_) return;
    g->destroyPending_ = true;
    // Children first copied: OnDestroy may reshape the hierarchy.
    auto kids = g->children_;
    for (auto& c : g->components_) c->destroyPending_ = true;
    auto comps = g->components_;
    for (auto& c : comps) destroyComponent(c.get());
    for (GameObject* child : kids) destroyNow(child);
    if (g->parent_) {
        auto& sib = g->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        g->parent_ = nullptr;
    }
    g->children_.clear();
    g->destroyed_ = true;
    needsCompact_ = true;
}

void World::requestSceneSwitch(std::string scene, std::function<void()> onSwitched) {
    pendingScene_ = std::move(scene);
    pendingSceneSwitched_ = std::move(onSwitched);
    scenePending_ = true;
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
        std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::endOfFrame() {
    const double now = Time::timeAsDouble();
    // OnDestroy may destroy more: walk until the list is settled.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        auto strong = pendingDestroys_[i].object.lock();
        if (!strong) continue;
        if (pendingDestroys_[i].due > now) continue;
        pendingDestroys_[i].object.reset();
        if (auto* g = dynamic_cast<GameObject*>(strong.get()))
            destroyNow(g);
        else if (auto* c = dynamic_cast<Component*>(strong.get()))
            destroyComponent(c);
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.object.expired(); });
    for (auto& p : pendingDestroys_)
        if (auto strong = p.object.lock(); strong && strong->isDestroyed()) p.object.reset();
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.object.expired(); });
    compact();
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });

    if (scenePending_) {
        scenePending_ = false;
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->parent_ && !o->persistent_ && !o->destroyed_) roots.push_back(o.get());
        for (GameObject* g : roots) destroyNow(g);
        compact();
        activeScene_ = pendingScene_;
        auto switched = std::move(pendingSceneSwitched_);
        pendingSceneSwitched_ = nullptr;
        if (switched) Guard("scene switch", switched);
        compact();
    }
}

void World::Reset(uint32_t seed) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) roots.push_back(o.get());
    for (GameObject* g : roots) destroyNow(g);
    needsCompact_ = true;
    compact();
    for (auto& r : routines_) {
        r->done_ = true;
        if (r->handle_ && !r->running_) {
            r->handle_.destroy();
            r->handle_ = {};
        }
    }
    routines_.clear();
    delayedCalls_.clear();
    pendingDestroys_.clear();
    hooks_.clear();
    objects_.clear();
    components_.clear();
    activeScene_.clear();
    pendingScene_.clear();
    pendingSceneSwitched_ = nullptr;
    scenePending_ = false;
    fixedAccumulator_ = 0;
    detail::dropWorldLocals();
    ResetRegistry::RunAll();
    detail::resetTime();
    Random::InitState(seed);
}

} // namespace engine
