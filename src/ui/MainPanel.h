// The main screen (HUD): here only its task icon's red dot.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/Object.h"

namespace prison {

// Scene component of the game scene's HUD; sets `Instance` when created.
class MainPanel : public engine::Component {
public:
    static inline engine::Ref<MainPanel> Instance;

    bool taskRedDot = false; // the red dot on the task icon is shown
    // The research panel, preloaded invisible under the UI root and shown through its group.
    engine::Ref<engine::GameObject> prReseachPanel;
    engine::Ref<engine::CanvasGroup> prReseachPanelGr;

    void Awake() override { Instance = engine::Ref<MainPanel>(this); }

    // Shows the task icon's red dot while a current task is complete.
    void CheckTaskIconState();
};

} // namespace prison
