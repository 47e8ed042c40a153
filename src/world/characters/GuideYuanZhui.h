// The guide's cone markers in the scene; shown or hidden by index (nothing in the game calls it).
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Template properties: {"yuanzhui": [node paths]}.
class GuideYuanZhui : public engine::Component {
public:
    static void ReadTemplateProperties(GuideYuanZhui& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    static inline engine::Ref<GuideYuanZhui> Instance;
    std::vector<engine::Ref<engine::GameObject>> yuanzhui;

    void Awake() override { Instance = engine::Ref<GuideYuanZhui>(this); }
    // Shows or hides entry index; an index outside the list is ignored (logged).
    void SetYuanZhuiActive(int index, bool active);
};

} // namespace prison
