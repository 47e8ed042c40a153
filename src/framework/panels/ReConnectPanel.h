// The loading scene's retry overlay: the no-network message with its retry button, and a busy image.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAnimation.h"

namespace prison {

// Made from the template "UI/ReConnectPanel" (placed under "Canvas", hidden): "tips" (message
// "tips_tt" and button "retry_btn" with "retry_tt") and "loading_img" (busy image carrying the
// animation). The template sets the four fields; unset ones are found by those child names.
class ReConnectPanel : public engine::Component {
public:
    ~ReConnectPanel() override; // out of line: keeps the template registration linked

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
