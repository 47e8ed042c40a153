// The UI folder's template types: the UI root's manager, the HUD, the line sprites and the camera.
#include "ui/UiTypes.h"

#include "engine/Template.h"
#include "ui/CameraCtrl.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/UIResMgr.h"

namespace prison {

void RegisterUiTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<UIManager>("UIManager", UIManager::ReadTemplateProperties);
    ComponentTypes::Register<MainPanel>("MainPanel");
    ComponentTypes::Register<UIResMgr>("UIResMgr", UIResMgr::ReadTemplateProperties);
    ComponentTypes::Register<CameraCtrl>("CameraCtrl", CameraCtrl::ReadTemplateProperties);
}

} // namespace prison
