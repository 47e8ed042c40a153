// The settings panel: so far its language choice and the hiding of the language list.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/UIManager.h"

namespace prison {

class SetupPanel : public engine::Component {
public:
    // The language list (drop-down) of the panel, set in the template; hidden at start.
    engine::Ref<engine::GameObject> languageDropdown;
    // The UI manager whose language index (en 0, ch 1, TW 2) picks per-language pictures;
    // while it is unset (or gone) every pick counts as a change.
    engine::Ref<UIManager> uiManager;

    void Start() override;

    // Entry n of the language list was picked: 0 English, 1 simplified Chinese, 2 traditional.
    void Drop_select(int n);
};

} // namespace prison
