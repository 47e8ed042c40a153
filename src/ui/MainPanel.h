// The main screen (HUD): here only its task icon's red dot.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace prison {

// Scene component of the game scene's HUD; sets `Instance` when created.
class MainPanel : public engine::Component {
public:
    static inline engine::Ref<MainPanel> Instance;

    bool taskRedDot = false; // the red dot on the task icon is shown

    void Awake() override { Instance = engine::Ref<MainPanel>(this); }

    // Shows the task icon's red dot while a current task is complete.
    void CheckTaskIconState();
};

} // namespace prison
