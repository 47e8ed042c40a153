// The line sprite store's lookups.
#include "ui/UIResMgr.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateProperties.h"

namespace prison {

// Builds each key from the line number, so n = 2 reads "line2Icons" into lineIcons[2].
void UIResMgr::ReadTemplateProperties(UIResMgr& m, const nlohmann::json& p, const engine::TemplateContext&) {
    for (int n = 0; n < kLineCount; ++n) {
        const std::string key = "line" + std::to_string(n) + "Icons";
        engine::ReadProperty(p, key.c_str(), m.lineIcons[static_cast<size_t>(n)]);
    }
    engine::ReadProperty(p, "linesIcons", m.linesIcons);
}

std::string UIResMgr::GetSkinSprite(int lineNo, int id) const {
    if (lineNo < 0 || lineNo >= kLineCount) return {};
    const auto& icons = lineIcons[static_cast<size_t>(lineNo)];
    // The arrays differ in length, so the id is checked against this line's own: id 7 is valid
    // with 10 names but gives "" with 6.
    if (id < 0 || static_cast<size_t>(id) >= icons.size()) return {};
    return icons[static_cast<size_t>(id)];
}

} // namespace prison
