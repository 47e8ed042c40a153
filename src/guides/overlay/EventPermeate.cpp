// Passing a press on: the first hit under the pointer that is the target gets it.
#include "guides/overlay/EventPermeate.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateProperties.h"

namespace prison {

void EventPermeate::ReadTemplateProperties(EventPermeate& e, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(p, "target", ctx, e.target);
}

void EventPermeate::pass(const engine::PointerEventData& e, engine::UiEvent kind) {
    engine::GameObject* to = target.get();
    if (!to) return;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(e.position)) {
        if (hit.gameObject != to) continue;
        engine::ExecuteEvents::Execute(to, e, kind);
        return;
    }
}

} // namespace prison
