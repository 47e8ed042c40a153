// The numbered event list shared by every subsystem, with each event's argument types.
#pragma once

#include <cstdint>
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

inline constexpr int kEventCount = 114;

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
