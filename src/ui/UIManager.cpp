// The UI manager's canvases and panel opening.
#include "ui/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "features/lines/PLPanelMgr.h"

namespace prison {

void UIManager::Awake() {
    Instance = engine::Ref<UIManager>(this);
    // The layer containers lie on one screen canvas, Bot below Mid below Top below System.
    if (!GetComponent<engine::Canvas>()) gameObject()->AddComponent<engine::Canvas>();
    static constexpr const char* kTags[4] = {"CanvasBot", "CanvasMid", "CanvasTop", "CanvasSystem"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* canvas = engine::GameObject::Create(kTags[i], gameObject());
        canvas->setTag(kTags[i]);
        canvases_[i] = engine::Ref<engine::GameObject>(canvas);
    }
}

engine::GameObject* UIManager::canvas(E_UI_Layer layer) const {
    const int i = static_cast<int>(layer);
    return canvases_[(i >= 0 && i < 4) ? i : static_cast<int>(E_UI_Layer::Top)].get();
}

engine::GameObject* UIManager::ShowPanelSync(std::string_view panelName, E_UI_Layer layer, bool bAbsolutePath) {
    const std::string path = bAbsolutePath ? std::string(panelName) : "UI/" + std::string(panelName);
    engine::GameObject* parent = canvas(layer);
    if (!parent) {
        engine::Debug::LogError("panel " + path + " not opened: the UI canvases are missing");
        return nullptr;
    }
    engine::GameObject* panel = nullptr;
    if (auto tpl = engine::Resources::LoadTemplate(path)) { // logs a missing path
        panel = tpl->Instantiate(parent);
        panel->setName(std::string(panelName));
    } else {
        panel = engine::GameObject::Create(std::string(panelName), parent);
    }
    return panel;
}

void UIManager::ShowProductLineDetailPanel(int lineNo) {
    if (lineNo < 0 || lineNo > 10) {
        engine::Debug::LogWarning("没有这条生产线: " + std::to_string(lineNo));
        return;
    }
    PLPanelMgr::CreatePLPanel(lineNo);
}

} // namespace prison
