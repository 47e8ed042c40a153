// The numbered event list shared by every subsystem, with each event's argument types.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <tuple>

#include "framework/events/EventArgTypes.h"
#include "framework/events/EventList.inc"

namespace prison {

enum class EventDefine : int32_t {
#define PRISON_EVENT_ENUM(name, number, ...) name = number,
    PRISON_EVENT_LIST(PRISON_EVENT_ENUM)
#undef PRISON_EVENT_ENUM
};

namespace detail {
inline constexpr int kEventNumbers[] = {
#define PRISON_EVENT_NUMBER(name, number, ...) number,
    PRISON_EVENT_LIST(PRISON_EVENT_NUMBER)
#undef PRISON_EVENT_NUMBER
};
consteval bool eventNumbersRunFromZero() {
    for (int i = 0; i < static_cast<int>(std::size(kEventNumbers)); ++i)
        if (kEventNumbers[i] != i) return false;
    return true;
}
} // namespace detail

// The number of events, counted from the list.
inline constexpr int kEventCount = static_cast<int>(std::size(detail::kEventNumbers));
static_assert(detail::eventNumbersRunFromZero(), "the event list must number its events 0, 1, 2, ... in order");

// The member name of an event ("PlayerDollarsChange"); "?" outside the list.
std::string_view EventName(EventDefine e);

// Compile-time table from an event to the argument types its listeners take.
template <EventDefine E>
struct EventArgs;

#define PRISON_EVENT_ARGS(name, number, ...)                                                                           \
    template <>                                                                                                        \
    struct EventArgs<EventDefine::name> {                                                                              \
        using type = std::tuple<__VA_ARGS__>;                                                                          \
    };
PRISON_EVENT_LIST(PRISON_EVENT_ARGS)
#undef PRISON_EVENT_ARGS

} // namespace prison
