// Delayed calls and routines of the world: queued by components, run in the frame's fixed order.
#include <algorithm>
#include <limits>

#include "engine/Barrier.h"
#include "engine/Component.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void World::addDelayedCall(Component* owner, std::function<void()> fn, float delay, std::string key) {
    DelayedCall call{Time::timeAsDouble() + std::max(0.0f, delay),
                     Time::frameCount(),
                     false,
                     Ref<Component>(owner),
                     owner,
                     std::move(fn),
                     std::move(key)};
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

// A call that is not due and whose owner was looked at in an earlier run, with no component marked
// for destruction or gone since, is passed over without reading the owner (often a cold line). When
// that holds for every call (none queued since, none due yet), the walk is left out.
void World::runDelayedCalls() {
    const double now = Time::timeAsDouble();
    const uint64_t changes = ownerChanges_;
    if (now < earliestDue_ && changes == ownersCheckedAt_ && delayedCalls_.size() == ownersChecked_) return;
    const uint64_t frame = Time::frameCount();
    const size_t checked = changes == ownersCheckedAt_ ? ownersChecked_ : 0;
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        DelayedCall& c = delayedCalls_[i];
        if (c.cancelled) continue;
        const bool due = !(c.frame >= frame || now < c.due);
        if (!due && i < checked && ownerChanges_ == changes) continue;
        Component* owner = c.owner.get();
        if (!owner || owner->isDestroyPending()) {
            c.cancelled = true; // dropped with its owner
            continue;
        }
        if (!due) continue;
        c.cancelled = true;
        auto fn = std::move(c.fn); // the call may add calls and move the vector
        detail::callGuarded(owner, "Invoke", fn);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
    // Every call left was looked at now or is covered by the earlier look; a change during the walk
    // (a call that destroyed something) leaves the calls before it to the next run's full look.
    ownersCheckedAt_ = changes;
    ownersChecked_ = delayedCalls_.size();
    earliestDue_ = std::numeric_limits<double>::infinity();
    for (const DelayedCall& c : delayedCalls_) earliestDue_ = std::min(earliestDue_, c.due);
}

size_t World::liveDelayedCallCount() const {
    return static_cast<size_t>(std::count_if(delayedCalls_.begin(), delayedCalls_.end(), [](const DelayedCall& c) {
        const Component* owner = c.owner.get();
        return !c.cancelled && owner && !owner->isDestroyPending();
    }));
}

// ---- routines ----

size_t World::liveRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineHandle& r) {
        const Component* host = r->host_.get();
        return !r->done_ && host && !host->isDestroyPending();
    }));
}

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
        detail::LogFailure("routine on " + detail::describe(host) + " failed", promise.error);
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

} // namespace engine
