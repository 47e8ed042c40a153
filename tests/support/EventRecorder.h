// Test support: records broadcasts of chosen events with the argument types the event list gives them.
#pragma once

#include <any>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/WorldLocal.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace prison::testing {

// Listens with each event's declared argument types (EventArgs), so that recording never fixes
// an event to a wrong signature: the first listener of an event decides its type. Stops
// listening when it goes out of scope, or with its world (record again in a fresh one).
//
//   EventRecorder rec;
//   rec.Record<EventDefine::PLLineBuild, EventDefine::PlayerDollarsChange>();
//   ... rec.lines() == {"PLLineBuild(0)", "PlayerDollarsChange(800)"}; rec.Values<EventDefine::PLLineBuild>() == {0}
class EventRecorder {
public:
    EventRecorder() = default;
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    template <EventDefine... Es>
    void Record() {
        (listen<Es>(static_cast<typename EventArgs<Es>::type*>(nullptr)), ...);
    }

    // Every recorded broadcast in order, as "Name" or "Name(arg,arg)"; pointers read "ptr" or "null".
    const std::vector<std::string>& lines() const { return lines_; }
    // The argument tuples of one event, in order.
    template <EventDefine E>
    std::vector<typename EventArgs<E>::type> Args() const {
        std::vector<typename EventArgs<E>::type> out;
        for (const auto& h : heard_)
            if (h.event == E) out.push_back(std::any_cast<typename EventArgs<E>::type>(h.args));
        return out;
    }
    // The single argument of a one-argument event, in order.
    template <EventDefine E>
    auto Values() const requires(std::tuple_size_v<typename EventArgs<E>::type> == 1) {
        std::vector<std::tuple_element_t<0, typename EventArgs<E>::type>> out;
        for (const auto& args : Args<E>()) out.push_back(std::get<0>(args));
        return out;
    }
    size_t Count(EventDefine e) const {
        size_t n = 0;
        for (const auto& h : heard_) n += h.event == e;
        return n;
    }
    void Clear() {
        heard_.clear();
        lines_.clear();
    }

private:
    struct Heard {
        EventDefine event;
        std::any args;
    };
    template <EventDefine E>
    static inline const char tag = 0; // the listener's identity, one per event

    template <EventDefine E, class... A>
    void listen(std::tuple<A...>*) {
        subs_->Add(E, CallBack<A...>::Bind(this, &tag<E>, [this](const A&... args) {
                       heard_.push_back({E, std::tuple<A...>(args...)});
                       std::string line(EventName(E));
                       if constexpr (sizeof...(A) > 0) {
                           line += "(";
                           bool first = true;
                           ((line += (first ? "" : ","), line += text(args), first = false), ...);
                           line += ")";
                       }
                       lines_.push_back(std::move(line));
                   }));
    }

    template <class T>
    static std::string text(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            return v ? "ptr" : "null";
        } else if constexpr (std::is_same_v<T, BigInteger>) {
            return v.ToString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return v ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<long long>(v));
        } else {
            std::ostringstream out;
            out << v;
            return out.str();
        }
    }

    std::vector<Heard> heard_;
    std::vector<std::string> lines_;
    // The bus's table made before subs_, so that a world reset drops subs_ (its removals) first.
    bool tableFirst_ = (EventCenter::HasEntry(EventDefine::KeyDown), true);
    // Last: removed first, while the records still exist. Its listeners belong to one world.
    engine::WorldLocal<EventCenter::Subscriptions> subs_;
};

} // namespace prison::testing
