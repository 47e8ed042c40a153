// Developer aid: shows the incident difficulty factor "NF" in a text.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Template properties: {"t1", "t2": node paths of UI texts}. Registers itself in SqpathManager.deb.
class DebugN : public engine::Component {
public:
    static void ReadTemplateProperties(DebugN& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    engine::Ref<engine::Text> t1, t2;

    void Awake() override;
    void Update() override;
};

} // namespace prison
