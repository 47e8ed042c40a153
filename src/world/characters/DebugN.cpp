// The debug display of the difficulty factor.
#include "world/characters/DebugN.h"

#include <string>

#include "engine/Template.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Shows the stored integer "NF" in the text t1, refreshed every frame, and makes the component
// reachable through SqpathManager's deb.
void DebugN::ReadTemplateProperties(DebugN& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    if (p.contains("t1")) c.t1 = engine::Ref<engine::Text>(ctx.FindComponent<engine::Text>(p["t1"].get<std::string>()));
    if (p.contains("t2")) c.t2 = engine::Ref<engine::Text>(ctx.FindComponent<engine::Text>(p["t2"].get<std::string>()));
}

// Needs a non-null SqpathManager, since the result is dereferenced at once. With several DebugN,
// the last to awake is the one kept.
void DebugN::Awake() { SqpathManager::Instance()->deb = engine::Ref<DebugN>(this); }

void DebugN::Update() {
    if (engine::Text* t = t1.get()) t->setText("n值" + std::to_string(GamePlayerPrefs::GetInt("NF")));
}

} // namespace prison
