// Resumable routines on C++20 coroutines, hosted by a component and stepped by the frame loop.
//
//   engine::Routine Blink(Light* l) {
//       for (;;) { l->on = !l->on; co_yield engine::Wait::Seconds(0.5f); }
//   }
//   RoutineHandle h = component->StartCoroutine(Blink(light));
//
// What a routine may co_yield:
//   Wait::NextFrame() or nullptr    resume in the next frame
//   Wait::Seconds(s)                resume once s seconds of scaled game time have passed
//   Wait::Realtime(s)               resume once s seconds of unscaled real time have passed
//   Wait::Until(pred)               resume in the first frame where pred() is true
//   another Routine                 start it on the same host (its first step runs at once) and
//                                   resume when it has finished
//   a RoutineHandle                 resume when that routine has finished
//   a shared_ptr<AsyncOperation>    resume when the operation is done
//   any other value                 kept as the routine's current value; resume next frame
// g++ 12 destroys the captures of a lambda written inside a co_yield expression twice: build
// the wait (Wait::Until([sp] {...})) on its own line, then co_yield the variable.
// The first step runs inside StartCoroutine. A routine ends when it returns, when it is stopped,
// when it throws (logged; other routines go on) or when its host component is destroyed.
#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/AsyncOperation.h"
#include "engine/Object.h"

namespace engine {

class Component;
class RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

template <class T>
struct IsAsyncHandle : std::false_type {};
template <class U>
struct IsAsyncHandle<std::shared_ptr<U>> : std::bool_constant<std::is_base_of_v<AsyncOperation, U>> {};

struct WaitInstruction {
    enum class Kind { NextFrame, Seconds, Realtime, Until, Routine, Async };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
    RoutineHandle routine;
    std::shared_ptr<AsyncOperation> async;
};

namespace Wait {
WaitInstruction NextFrame();
WaitInstruction Seconds(float seconds);
WaitInstruction Realtime(float seconds);
WaitInstruction Until(std::function<bool()> predicate);
} // namespace Wait

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        // Set by a yield of a nested Routine; the host starts it right after the step.
        std::coroutine_handle<promise_type> pendingChild;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(WaitInstruction wait);
        std::suspend_always yield_value(std::nullptr_t) { return yield_value(Wait::NextFrame()); }
        std::suspend_always yield_value(Routine&& child);
        std::suspend_always yield_value(const RoutineHandle& other);
        std::suspend_always yield_value(const std::shared_ptr<AsyncOperation>& op);
        // Any operation type derived from AsyncOperation, const or not.
        template <class U>
        requires(std::is_base_of_v<AsyncOperation, U> && !std::is_same_v<U, AsyncOperation>) std::suspend_always
            yield_value(const std::shared_ptr<U>& op) {
            return yield_value(std::static_pointer_cast<AsyncOperation>(op));
        }
        template <class T>
        requires(!std::is_same_v<std::decay_t<T>, WaitInstruction> && !std::is_same_v<std::decay_t<T>, Routine> &&
                 !std::is_same_v<std::decay_t<T>, RoutineHandle> && !IsAsyncHandle<std::decay_t<T>>::value &&
                 !std::is_same_v<std::decay_t<T>, std::nullptr_t>) std::suspend_always yield_value(T&& value) {
            auto suspend = yield_value(Wait::NextFrame());
            setCurrent(std::any(std::forward<T>(value)));
            return suspend;
        }
        void setCurrent(std::any value);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the one who runs it.
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

// The running state of one routine; a RoutineHandle names it.
class RoutineState {
public:
    ~RoutineState();
    bool done() const { return done_; }
    // The last value the routine yielded (empty after a yield of nullptr or a wait).
    const std::any& current() const { return current_; }
    Component* host() const;

private:
    friend class World;
    friend struct Routine::promise_type;
    std::coroutine_handle<Routine::promise_type> handle_;
    Ref<Component> host_;
    WaitInstruction wait_;
    std::any current_;
    double waitUntilTime_ = 0;
    uint64_t lastStepFrame_ = 0;
    bool done_ = false;
    bool running_ = false;
};

} // namespace engine
