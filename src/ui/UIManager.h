// The UI manager: the four layer canvases and synchronous panel opening.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace prison {

// Panels open on Mid; forced tutorial steps on System.
enum class E_UI_Layer { Bot = 0, Mid = 1, Top = 2, System = 3 };

// Scene component of the game scene; sets `Instance` when created. It makes its four canvases
// as children, tagged "CanvasBot", "CanvasMid", "CanvasTop" and "CanvasSystem"; every open
// panel of a layer is a child of that layer's canvas.
class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> Instance;

    bool NeedLog = false; // extra debug log lines
    int language = 0;     // UI language index: 0 English, 1 simplified Chinese, 2 traditional Chinese

    void Awake() override;

    // Opens the panel named by its resource path under "UI/" (or `panelName` itself when
    // bAbsolutePath) on the layer's canvas (any other layer value: Top) and returns it: an
    // instance of the template at that path, named `panelName`. Without a template (logged as a
    // missing resource) it is an empty object of that name.
    engine::GameObject* ShowPanelSync(std::string_view panelName, E_UI_Layer layer, bool bAbsolutePath);

    engine::GameObject* canvas(E_UI_Layer layer) const;

    // Opens the panel of economy line lineNo (0..10) through the line panels' manager; a line
    // outside the table (the never-built eighth line carries 11) is ignored with a log line.
    void ShowProductLineDetailPanel(int lineNo);

private:
    engine::Ref<engine::GameObject> canvases_[4];
};

} // namespace prison
