// One built production line as the line economy saves it.
#pragma once

#include "framework/storage/JsonRecord.h"

namespace prison {

// Levels are stored levels: `LineLv` 0..1999 (shown as LineLv + 1), `TimeLv` 0..99.
// `PermanentEffectLv_1/2` travel through the file unchanged; the effect levels that count are
// the line's ProductLinePermanentEffect.
struct ProductLineItem {
    int LineNo = 0;
    int LineLv = 0;
    int TimeLv = 0;
    int NumOfLine = 1;
    double DollarPerMin = 0.0; // cached income per minute, recomputed by every change
    bool BSpecial = false;
    int PermanentEffectLv_1 = -1;
    int PermanentEffectLv_2 = -1;

    bool operator==(const ProductLineItem&) const = default;

    PRISON_JSON_FIELDS(LineNo, LineLv, TimeLv, NumOfLine, DollarPerMin, BSpecial, PermanentEffectLv_1,
                       PermanentEffectLv_2)
};

} // namespace prison
