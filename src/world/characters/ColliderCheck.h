// A door that opens while a prisoner stands in its trigger; the first prisoner to leave closes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/presentation/Animator.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Template properties: {"exitDoor": node path of the door's animator}.
class ColliderCheck : public engine::Component {
public:
    static void ReadTemplateProperties(ColliderCheck& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    engine::Ref<engine::Animator> exitDoor;
    bool isOpen = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace prison
