// The small props: blinking text, facing the camera, the guide's cones and the debug display.
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "engine/Time.h"
#include "world/characters/DebugN.h"
#include "world/characters/GuideYuanZhui.h"
#include "world/characters/LookAtCamera.h"
#include "world/characters/SqpathManager.h"
#include "world/characters/TextFlicker.h"

#include <cmath>
#include <string>

namespace prison {

// Holds the per-frame and template code of four independent props: a blinking renderer, an object
// facing the main camera, a list of cone nodes switched by index and a text showing a stored
// number. Their references are filled in Start or by the template readers, and the code tests them
// before use.
void TextFlicker::Start() { render = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void TextFlicker::Update() {
    timer += engine::Time::deltaTime();
    // Hidden for the first half of each second, visible for the second: a timer of 2.3 leaves 0.3
    // and hides, 2.7 leaves 0.7 and shows.
    if (engine::Renderer* r = render.get()) r->setVisible(std::fmod(timer, 1.0f) > 0.5f);
}

void LookAtCamera::Update() {
    // The main camera is looked up anew each frame, so a change of camera is followed; without one
    // the object keeps its rotation.
    if (engine::Camera* cam = engine::Camera::main()) transform()->LookAt(cam->transform()->position());
}

void GuideYuanZhui::ReadTemplateProperties(GuideYuanZhui& c, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    if (!p.contains("yuanzhui")) return;
    // Each path adds one slot, so an index here matches the position in the template's array.
    for (const auto& path : p["yuanzhui"]) c.yuanzhui.emplace_back(ctx.Find(path.get<std::string>()));
}

void GuideYuanZhui::SetYuanZhuiActive(int index, bool active) {
    // The range tests must come before the element test, as the short circuit keeps a bad index
    // from reaching the vector.
    if (index < 0 || index >= static_cast<int>(yuanzhui.size()) || !yuanzhui[index]) {
        engine::Debug::LogWarning("no cone " + std::to_string(index));
        return;
    }
    yuanzhui[index]->SetActive(active);
}

void DebugN::ReadTemplateProperties(DebugN& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    if (p.contains("t1")) c.t1 = engine::Ref<engine::Text>(ctx.FindComponent<engine::Text>(p["t1"].get<std::string>()));
    if (p.contains("t2")) c.t2 = engine::Ref<engine::Text>(ctx.FindComponent<engine::Text>(p["t2"].get<std::string>()));
}

void DebugN::Awake() { SqpathManager::Instance()->deb = engine::Ref<DebugN>(this); }

void DebugN::Update() {
    // Read afresh each frame, so a changed preference shows up without any notification.
    if (engine::Text* t = t1.get()) t->setText("n值" + std::to_string(GamePlayerPrefs::GetInt("NF")));
}

} // namespace prison
