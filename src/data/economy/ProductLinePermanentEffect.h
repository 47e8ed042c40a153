// The two diamond-bought permanent effects of one production line.
#pragma once

#include "framework/storage/JsonRecord.h"

namespace prison {

// -1 = not bought. Income bonus (effect 0): level 0..9. Time cut (effect 1): level 0 only.
struct ProductLinePermanentEffect {
    int PermanentEffectLv_1 = -1;
    int PermanentEffectLv_2 = -1;

    bool operator==(const ProductLinePermanentEffect&) const = default;

    PRISON_JSON_FIELDS(PermanentEffectLv_1, PermanentEffectLv_2)
};

} // namespace prison
