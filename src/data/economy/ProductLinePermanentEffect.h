// The two diamond-bought permanent effects of one production line.
#pragma once

#include <nlohmann/json.hpp>

namespace prison {

// -1 = not bought. Income bonus (effect 0): level 0..9. Time cut (effect 1): level 0 only.
struct ProductLinePermanentEffect {
    int PermanentEffectLv_1 = -1;
    int PermanentEffectLv_2 = -1;

    bool operator==(const ProductLinePermanentEffect&) const = default;

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, ProductLinePermanentEffect& out);
};

} // namespace prison
