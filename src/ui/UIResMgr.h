// The scene-held store of line sprites: per-line skins and one icon per line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Scene component; sets `Instance` when created. Sprites are held by name (an Image takes a
// sprite name). Template properties: "line0Icons".."line10Icons" (10 names for the normal lines
// 0, 1, 3, 4, 6, 7, 9; 6 for the special lines 2, 5, 8, 10) and "linesIcons" (11 names).
class UIResMgr : public engine::Component {
public:
    static void ReadTemplateProperties(UIResMgr& m, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<UIResMgr> Instance;
    static constexpr int kLineCount = 11;

    std::array<std::vector<std::string>, kLineCount> lineIcons; // lineIcons[n] is line<n>Icons
    std::vector<std::string> linesIcons;

    // Entry id of line lineNo's array; "" (no sprite) for a line outside 0..10 or an id outside
    // that line's array.
    std::string GetSkinSprite(int lineNo, int id) const;

    void Awake() override { Instance = engine::Ref<UIResMgr>(this); }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};

} // namespace prison
