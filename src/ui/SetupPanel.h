// The settings panel: so far its language choice and the hiding of the language list.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace prison {

class SetupPanel : public engine::Component {
public:
    // The language list (drop-down) of the panel, set in the template; hidden at start.
    engine::Ref<engine::GameObject> languageDropdown;
    // The UI manager's language index (en 0, ch 1, TW 2), which picks per-language pictures.
    // Points at UIManager's field once the UI manager exists; while it is unset every pick
    // counts as a change.
    int* uiLanguage = nullptr;

    void Start() override;

    // Entry n of the language list was picked: 0 English, 1 simplified Chinese, 2 traditional.
    void Drop_select(int n);
};

} // namespace prison
