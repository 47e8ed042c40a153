// The UI folder's template types: the UI root's manager, the HUD, the line sprites, the camera,
// the effects, the small controls and the settings panel.
#include "ui/UiTypes.h"

#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/RectTransform.h"
#include "ui/CameraCtrl.h"
#include "ui/DaCenter.h"
#include "ui/DaItemGrid.h"
#include "ui/FaCenter.h"
#include "ui/InterFaceClick.h"
#include "ui/JaCenter.h"
#include "ui/JailCenter.h"
#include "ui/MainPanel.h"
#include "ui/PlItemGrid.h"
#include "ui/SetupPanel.h"
#include "ui/UIManager.h"
#include "ui/UIResMgr.h"
#include "ui/controls/ButtonExtension.h"
#include "ui/controls/Forcelayout.h"
#include "ui/controls/LookCamera.h"
#include "ui/controls/PageView.h"
#include "ui/effects/TaskShouzhi.h"
#include "ui/effects/UIAniPlay.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/MedicalRoomPanel.h"
#include "ui/panels/PanelTypes.h"
#include "ui/panels/canteenPanel.h"

namespace prison {

// Ties each type name used in templates to its C++ class. The string is what templates match, so a
// class can be renamed freely, but changing its string breaks the templates that use it. Types
// registered with a second argument also get a function that copies their template properties into
// the new component; those without one read no properties here.
void RegisterUiTypes() {
    using engine::ComponentTypes;
    using nlohmann::json;
    ComponentTypes::Register<UIEffect>("UIEffect");
    ComponentTypes::Register<TaskShouzhi>("TaskShouzhi");
    // The reader ignores the template context, because these are plain values. Only readers that
    // resolve links to other nodes need it.
    ComponentTypes::Register<UIAniPlay>("UIAniPlay", [](UIAniPlay& a, const json& p, const engine::TemplateContext&) {
        engine::ReadProperty(p, "FPS", a.FPS);
        engine::ReadProperty(p, "AutoPlay", a.AutoPlay);
        engine::ReadProperty(p, "Loop", a.Loop);
    });
    ComponentTypes::Register<ButtonExtension>("ButtonExtension",
                                              [](ButtonExtension& b, const json& p, const engine::TemplateContext&) {
                                                  engine::ReadProperty(p, "pressDurationTime", b.pressDurationTime);
                                                  engine::ReadProperty(p, "longPressDelay", b.longPressDelay);
                                              });
    // `content` and `toggleList` name other nodes of the template, so they are resolved through
    // the context.
    ComponentTypes::Register<PageView>("PageView", [](PageView& v, const json& p, const engine::TemplateContext& ctx) {
        // This may stay empty: PageView::Start then falls back on the content of the scroll view
        // on the same object.
        engine::ReadNodeRef(p, "content", ctx, v.content);
        engine::ReadNodeRef(p, "toggleList", ctx, v.toggleList);
        engine::ReadProperty(p, "sensitivity", v.sensitivity);
    });
    ComponentTypes::Register<Forcelayout>("Forcelayout");
    ComponentTypes::Register<LookCamera>("LookCamera");
    ComponentTypes::Register<SetupPanel>("SetupPanel");
    ComponentTypes::Register<LanguageDropDownList>("LanguageDropDownList");
    // Larger types keep their reader as a static method beside their fields, so a new property is
    // added in the class and not here.
    ComponentTypes::Register<UIManager>("UIManager", UIManager::ReadTemplateProperties);
    ComponentTypes::Register<MainPanel>("MainPanel");
    // One reader serves both panels below. It takes a canteenPanel reference, which works for
    // MedicalRoomPanel only as long as that class derives from canteenPanel. A property added here
    // is read for both.
    const auto readInfoPanel = [](canteenPanel& c, const json& p, const engine::TemplateContext&) {
        engine::ReadProperty(p, "sprs_close", c.sprs_close);
    };
    ComponentTypes::Register<canteenPanel>("canteenPanel", readInfoPanel);
    ComponentTypes::Register<MedicalRoomPanel>("MedicalRoomPanel", readInfoPanel);
    ComponentTypes::Register<UIResMgr>("UIResMgr", UIResMgr::ReadTemplateProperties);
    ComponentTypes::Register<CameraCtrl>("CameraCtrl", CameraCtrl::ReadTemplateProperties);
    ComponentTypes::Register<JailCenter>("JailCenter", JailCenter::ReadTemplateProperties);
    ComponentTypes::Register<FaCenter>("FaCenter", FaCenter::ReadTemplateProperties);
    ComponentTypes::Register<PlItemGrid>("PlItemGrid", PlItemGrid::ReadTemplateProperties);
    ComponentTypes::Register<InterFaceClick>("InterFaceClick", [](InterFaceClick& c, const json& p, const engine::TemplateContext&) {
        engine::ReadProperty(p, "interactable", c.interactable);
    });
    ComponentTypes::Register<JaCenter>("JaCenter", JaCenter::ReadTemplateProperties);
    ComponentTypes::Register<DaCenter>("DaCenter", DaCenter::ReadTemplateProperties);
    ComponentTypes::Register<DaItemGrid>("DaItemGrid", DaItemGrid::ReadTemplateProperties);
    // Adds the panel types registered elsewhere, so callers need only this one function for the
    // whole UI folder.
    RegisterPanelTypes();
}

} // namespace prison
