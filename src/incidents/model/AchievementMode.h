// One achievement's progress: level, wins and the revenue bonus it gives its line.
#pragma once

#include "framework/storage/JsonRecord.h"

namespace prison {

struct AchievementMode {
    int id = 0; // 1..8, the incident type
    int Lv = 0;
    int num = 0;                // incidents won
    float falseEarnings = 0.0f; // bonus shown, in percent
    float realEarnings = 0.0f;  // revenue bonus as a fraction

    bool operator==(const AchievementMode&) const = default;

    PRISON_JSON_FIELDS(id, Lv, num, falseEarnings, realEarnings)
};

} // namespace prison
