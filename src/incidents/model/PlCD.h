// A guard's dispatch cool-down: seconds left in memory, the end's game-clock second when saved.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace prison {

struct PlCD {
    int id = 0;
    int64_t timeCD = 0;

    bool operator==(const PlCD&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlCD, id, timeCD)

} // namespace prison
