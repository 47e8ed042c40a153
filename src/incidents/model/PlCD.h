// A guard's dispatch cool-down: seconds left in memory, the end's game-clock second when saved.
#pragma once

#include <cstdint>

#include "framework/storage/JsonRecord.h"

namespace prison {

struct PlCD {
    int id = 0;
    int64_t timeCD = 0;

    bool operator==(const PlCD&) const = default;

    PRISON_JSON_FIELDS(id, timeCD)
};

} // namespace prison
