// Listener types of the event bus: a handler bound to the object that registered it.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Object.h"

namespace prison {

// Who a listener is (owner and handler), kept by the bus after it has dropped a listener whose
// owner died. The owner's control block tells a dead owner from a new object at its address.
struct ListenerIdentity {
    const void* owner = nullptr;
    std::array<unsigned char, 16> handler{};
    std::weak_ptr<engine::Object> ownerObject;
    bool operator==(const ListenerIdentity& o) const {
        return owner == o.owner && handler == o.handler && !ownerObject.owner_before(o.ownerObject) &&
               !o.ownerObject.owner_before(ownerObject);
    }
};

// A listener of zero to five arguments. Two listeners are the same listener when both their
// owner and their handler are the same. An owner that is an engine object is also held weakly:
// once it is destroyed the listener is dead and the bus skips it.
template <class... Args>
class CallBack {
public:
    CallBack() = default;

    // A member function of an owner (its parameters may be the argument types or const refs).
    template <class T, class... Params>
    CallBack(T* owner, void (T::*method)(Params...)) requires(sizeof...(Params) == sizeof...(Args) &&
                                                              (std::is_same_v<std::decay_t<Params>, Args> && ...))
        : fn_([owner, method](const Args&... args) { (owner->*method)(args...); }) {
        bind(owner);
        static_assert(sizeof(method) <= sizeof(handler_));
        std::memcpy(handler_.data(), &method, sizeof(method));
    }

    // A free function; its address is its identity.
    CallBack(void (*fn)(Args...)) : fn_([fn](const Args&... args) { fn(args...); }) {
        static_assert(sizeof(fn) <= sizeof(handler_));
        std::memcpy(handler_.data(), &fn, sizeof(fn));
    }

    // Any callable, with an explicit identity: the same owner and key make the same listener.
    template <class T, class F>
    static CallBack Bind(T* owner, const void* key, F&& fn) {
        CallBack cb;
        cb.fn_ = std::function<void(const Args&...)>(std::forward<F>(fn));
        cb.bind(owner);
        std::memcpy(cb.handler_.data(), &key, sizeof(key));
        return cb;
    }

    void operator()(const Args&... args) const { fn_(args...); }
    bool operator==(const CallBack& o) const { return owner_ == o.owner_ && handler_ == o.handler_; }

    // False once an engine-object owner has been destroyed.
    bool alive() const {
        if (!tracked_) return true;
        return !ownerObject_.expired() && !trackedRaw_->isDestroyed();
    }
    const void* owner() const { return owner_; }

    ListenerIdentity identity() const { return ListenerIdentity{owner_, handler_, ownerObject_}; }

private:
    template <class T>
    void bind(T* owner) {
        owner_ = owner;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (owner) {
                ownerObject_ = owner->weak_from_this();
                tracked_ = !ownerObject_.expired();
                trackedRaw_ = owner;
            }
        }
    }

    std::function<void(const Args&...)> fn_;
    const void* owner_ = nullptr;
    std::array<unsigned char, 16> handler_{};
    std::weak_ptr<engine::Object> ownerObject_;
    const engine::Object* trackedRaw_ = nullptr;
    bool tracked_ = false;
};

} // namespace prison
