// Routine objects and the waits they yield.
#include "engine/Routine.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace Wait {
// An empty initializer gives kind NextFrame, the default in WaitInstruction.
WaitInstruction NextFrame() { return {}; }
WaitInstruction Seconds(float seconds) {
    WaitInstruction w;
    w.kind = WaitInstruction::Kind::Seconds;
    w.seconds = seconds;
    return w;
}
WaitInstruction Realtime(float seconds) {
    WaitInstruction w;
    w.kind = WaitInstruction::Kind::Realtime;
    w.seconds = seconds;
    return w;
}
WaitInstruction Until(std::function<bool()> predicate) {
    WaitInstruction w;
    w.kind = WaitInstruction::Kind::Until;
    w.until = std::move(predicate);
    return w;
}
} // namespace Wait

std::suspend_always Routine::promise_type::yield_value(WaitInstruction wait) {
    // The promise has no state until a host has set one; without it the wait is dropped, but the
    // coroutine still suspends.
    if (state) {
        state->current_.reset();
        // The deadline is fixed here, on the clock that fits the kind: Seconds(0.5) yielded at
        // scaled time 10 stores 10.5. Other kinds leave waitUntilTime_ alone.
        if (wait.kind == WaitInstruction::Kind::Seconds)
            state->waitUntilTime_ = Time::timeAsDouble() + wait.seconds;
        else if (wait.kind == WaitInstruction::Kind::Realtime)
            state->waitUntilTime_ = Time::unscaledTimeAsDouble() + wait.seconds;
        state->wait_ = std::move(wait);
    }
    return {};
}

std::suspend_always Routine::promise_type::yield_value(Routine&& child) {
    // The child gives up its frame, so its destructor will not destroy what the host has yet to
    // start.
    pendingChild = child.release();
    if (state) state->current_.reset();
    return {};
}

std::suspend_always Routine::promise_type::yield_value(const RoutineHandle& other) {
    WaitInstruction w;
    w.kind = WaitInstruction::Kind::Routine;
    w.routine = other;
    return yield_value(std::move(w));
}

std::suspend_always Routine::promise_type::yield_value(const std::shared_ptr<AsyncOperation>& op) {
    WaitInstruction w;
    w.kind = WaitInstruction::Kind::Async;
    w.async = op;
    return yield_value(std::move(w));
}

void Routine::promise_type::setCurrent(std::any value) {
    // The generic yield calls this after yield_value(NextFrame), which clears current_; the other
    // order would lose the value.
    if (state) state->current_ = std::move(value);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame goes first, and the source is emptied after the copy, so that one owner
        // destroys each frame.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    // Destroying a suspended frame also runs the destructors of the locals it still holds.
    if (handle_) handle_.destroy();
}

} // namespace engine

#include "engine/Component.h"

namespace engine {
Component* RoutineState::host() const { return host_.get(); }
} // namespace engine
