// The loading scene's retry overlay: the no-network message with its retry button, and a busy image.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAnimation.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Made from the template "UI/ReConnectPanel" (placed under "Canvas", hidden): "tips" (message
// "tips_tt" and button "retry_btn" with "retry_tt") and "loading_img" (busy image carrying the
// animation). The template sets the four fields; unset ones are found by those child names.
class ReConnectPanel : public engine::Component {
public:
    // The template properties "tips", "img", "ani" and "btn": node paths from the panel's root.
    static void ReadTemplateProperties(ReConnectPanel& p, const nlohmann::json& props,
                                       const engine::TemplateContext& ctx);

    // Makes DoNetWork the retry button's click listener (once, however often it runs).
    void Init();
    // Retry: hides the message, restarts the busy animation, shows the busy image, checks again.
    void DoNetWork();

    void Awake() override { BindChildren(); }

    engine::Ref<engine::GameObject> tips;
    engine::Ref<engine::GameObject> img;
    engine::Ref<engine::UiAnimation> ani;
    engine::Ref<engine::Button> btn;

private:
    // Fills unset fields from the child names (an overlay made from a template).
    void BindChildren();
    engine::Ref<engine::Button> listeningOn_;
};

} // namespace prison
