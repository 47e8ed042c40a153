// Member names of the event list, used in the event bus's messages.
#include "framework/events/EventDefine.h"

#include <array>

namespace prison {

std::string_view EventName(EventDefine e) {
    static constexpr std::array<std::string_view, kEventCount> names = {
#define PRISON_EVENT_NAME(name, number, ...) #name,
        PRISON_EVENT_LIST(PRISON_EVENT_NAME)
#undef PRISON_EVENT_NAME
    };
    const auto i = static_cast<int32_t>(e);
    if (i < 0 || i >= kEventCount) return "?";
    return names[static_cast<size_t>(i)];
}

} // namespace prison
