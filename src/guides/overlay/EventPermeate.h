// Hands the presses an overlay catches on to one chosen object under it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// On an overlay that takes presses (it needs a graphic that is hit). A pointer going down, coming
// up or clicking on it is passed to `target` when `target` lies under the pointer (anywhere in the
// hit order, under other widgets too): down as down, up as up, a click as a submit (the button's
// own action). Nothing else under the pointer gets anything from it. Template property "target"
// (node path).
class EventPermeate : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    static void ReadTemplateProperties(EventPermeate& e, const nlohmann::json& p, const engine::TemplateContext& ctx);

    engine::Ref<engine::GameObject> target;

    void OnPointerDown(const engine::PointerEventData& e) override { pass(e, engine::UiEvent::PointerDown); }
    void OnPointerUp(const engine::PointerEventData& e) override { pass(e, engine::UiEvent::PointerUp); }
    void OnPointerClick(const engine::PointerEventData& e) override { pass(e, engine::UiEvent::Submit); }

private:
    void pass(const engine::PointerEventData& e, engine::UiEvent kind);
};

} // namespace prison
