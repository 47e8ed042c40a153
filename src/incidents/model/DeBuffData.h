// One saved line or cash penalty.
#pragma once

#include "framework/storage/JsonRecord.h"

namespace prison {

struct DeBuffData {
    int id = 0;               // slot 2..13
    float leftTime = 0.0f;    // milliseconds left when saved
    float CurDataTime = 0.0f; // game-clock second at which it would end
    float v = 0.0f;           // the slot's summed percent

    // CurDataTime = game clock + leftTime x 0.001 truncated to seconds, stored as a float.
    void SetTime();

    bool operator==(const DeBuffData&) const = default;

    PRISON_JSON_FIELDS(id, leftTime, CurDataTime, v)
};

} // namespace prison
