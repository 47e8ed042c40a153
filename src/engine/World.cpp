// The frame loop in its fixed order, the object and component registries, hooks and the world reset.
#include "engine/World.h"

#include <algorithm>

#include "engine/Barrier.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/LoopbackDateServer.h"
#include "engine/NavMeshAgent.h"
#include "engine/ProcessSettings.h"
#include "engine/Random.h"
#include "engine/Stores.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/anim/Tween.h"
#include "engine/detail/FrameServices.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/TimeState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/PackedStep.h"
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
        refreshLive(c);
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

// objects_ is in creation order and instance ids grow with creation, so the tagged list keeps
// that order by id. A destroyed object (no longer, or soon no longer, in objects_) is not added.
void World::retag(GameObject* object, bool tagged) {
    auto byId = [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); };
    auto at = std::lower_bound(tagged_.begin(), tagged_.end(), object, byId);
    const bool listed = at != tagged_.end() && *at == object;
    if (tagged && !listed && !object->destroyed_)
        tagged_.insert(at, object);
    else if (!tagged && listed)
        tagged_.erase(at);
}

void World::registerComponent(Component* component) {
    components_.push_back(component);
    component->phaseSeq_ = nextSeq_++;
}

void World::refreshLive(Component* c) {
    constexpr uint8_t kStep = Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate;
    uint8_t want = 0; // kStart: in starting_; the step bits: in that step's list
    if (c->awoken_ && c->isActiveAndEnabled())
        want =
            c->started_ ? (c->callbacks_ & kStep & (c->updateIdle_ ? ~Component::kUpdate : 0xff)) : Component::kStart;
    const uint8_t change = want ^ c->liveIn_;
    if (!change) return;
    c->liveIn_ = want;
    World& w = Get();
    auto apply = [&](uint8_t bit, detail::PhaseList& list, uintptr_t entry, detail::PhaseList::Call call = nullptr) {
        if (!(change & bit)) return;
        if (want & bit)
            list.Insert(entry, c->phaseSeq_, call);
        else
            list.Remove(c->phaseSeq_);
    };
    const auto self = reinterpret_cast<uintptr_t>(c);
    apply(Component::kStart, w.starting_, self);
    apply(Component::kFixedUpdate, w.fixedUpdates_, self);
    // The update list keeps each component's update call beside it.
    if (c->packedUpdate_) {
        apply(Component::kUpdate, w.updates_, c->packedUpdate_);
    } else {
        if (change & Component::kUpdate) c->updateAsleep_ = false; // it joins (or leaves) awake
        apply(Component::kUpdate, w.updates_, self, c->updateCall_);
    }
    apply(Component::kLateUpdate, w.lateUpdates_, self);
}

void World::setPackedUpdate(Component* c, uintptr_t entry) { c->packedUpdate_ = entry; }

void World::setUpdateIdle(Component* c, bool idle) {
    if (c->updateIdle_ == idle) return;
    c->updateIdle_ = idle;
    refreshLive(c);
}

void World::setUpdateAsleep(Component* c, bool asleep) {
    if (c->updateAsleep_ == asleep || c->packedUpdate_) return;
    c->updateAsleep_ = asleep;
    if (c->liveIn_ & Component::kUpdate) Get().updates_.SetAsleep(c->phaseSeq_, c->updateAt_, asleep);
}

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

// ---- the frame ----

namespace {

// A frame with outside I/O in flight lasts real time, so that simulated time cannot run past
// the peer; the device clock moves by the real time waited, not by the frame's dt.
void paceForOutsideIo(float dt) {
    if (const auto waited = HttpClient::PaceFrame(dt)) DeviceClock::Advance(*waited - dt);
}

} // namespace

void World::Step(float dt) {
    if (dt < 0) dt = 0;
    paceForOutsideIo(dt);
    inFrame_ = true;
    advanceClocks(dt);
    runStarts();
    runFixedSteps();
    runUpdates();
    runDelayedCalls();
    runRoutines();
    tickValueAnimations();
    pollHttp();
    runLateUpdates();
    runUi();
    runAsyncLoads();
    flushPreferences();
    endOfFrame();
    inFrame_ = false;
}

void World::advanceClocks(float dt) {
    auto& t = detail::timeState();
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
}

// Components made during this walk wait for the next frame: the walk ends at the sequence it began with.
void World::runStarts() {
    if (starting_.empty()) return;
    starting_.Walk(nextSeq_, [](Component* c) {
        c->started_ = true;
        refreshLive(c);
        if (c->frameCallbacks() & Component::kStart) detail::callGuarded(c, "Start", [&] { c->Start(); });
    });
}

// Components started during a walk join the lists only in runStarts, so a walk needs no end mark.
template <class Call>
void World::runCallback(detail::PhaseList& list, const char* what, Call call) {
    list.Walk([&](Component* c) { detail::callGuarded(c, what, [&] { call(c); }); });
}

void World::runFixedSteps() {
    auto& t = detail::timeState();
    constexpr double step = Time::fixedDeltaTime();
    // A long frame catches up at most maximumDeltaTime of physics; the rest is dropped.
    fixedAccumulator_ = std::min(fixedAccumulator_ + t.deltaTime, static_cast<double>(Time::maximumDeltaTime()));
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        t.inFixedStep = true;
        runCallback(fixedUpdates_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        detail::StepAgents(static_cast<float>(step));
        stepTriggerOverlaps(static_cast<float>(step));
        runHooks(FramePhase::FixedStep, static_cast<float>(step));
        t.inFixedStep = false;
    }
}

// The presentation stand-ins' entries are packed steps: advanced in place, at their place in the order.
// The clocks do not move during the walk, so the frame time is read once.
void World::runUpdates() {
    const float dt = Time::deltaTime();
    updates_.Walk(
        [](Component* c, detail::PhaseList::Call call) { detail::callGuarded(c, "Update", [&] { call(c); }); },
        [dt](uintptr_t entry, auto&& beforeCall) { return detail::StepPacked(entry, dt, beforeCall); });
    runHooks(FramePhase::Update, Time::deltaTime());
}

// The loopback date source answers only this process's client, so it sleeps while the client
// has nothing in flight.
void World::pollHttp() {
    HttpClient::Poll();
    LoopbackDateServer::Poll();
}

void World::runLateUpdates() {
    runCallback(lateUpdates_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    runHooks(FramePhase::LateUpdate, Time::deltaTime());
}

void World::tickValueAnimations() {
    const auto& t = detail::timeState();
    Tweens::Tick(t.deltaTime, t.unscaledDeltaTime);
}

// Layout, pointer events through the hit test, then the input edges end: they last one frame.
void World::runUi() { EventSystem::RunFrame(); }

void World::runAsyncLoads() {
    detail::RunResourceLoads();
    detail::RunSceneLoads();
}

// The frame's preference and save-store changes: one write per changed file.
void World::flushPreferences() { FlushStores(); }

void World::stepTriggerOverlaps(float /*step*/) { detail::PhysicsWorld::Get().step(); }

// ---- reset ----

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
    ownersChecked_ = 0;
    pendingDestroys_.clear();
    hooks_.clear();
    objects_.clear();
    tagged_.clear();
    components_.clear();
    starting_.Clear();
    fixedUpdates_.Clear();
    updates_.Clear();
    lateUpdates_.Clear();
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
