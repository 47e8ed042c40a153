// The door and the first-release trigger: both react to prisoners ("Player") in their trigger.
#include "world/characters/ColliderCheck.h"

#include "data/state/GameDataMgr.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/characters/FirstReleaseCheck.h"

namespace prison {

namespace {
bool isPrisoner(engine::Collider* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    return g && g->tag() == "Player";
}
} // namespace

void ColliderCheck::ReadTemplateProperties(ColliderCheck& c, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    if (p.contains("exitDoor"))
        c.exitDoor =
            engine::Ref<engine::Animator>(ctx.FindComponent<engine::Animator>(p["exitDoor"].get<std::string>()));
}

void ColliderCheck::OnTriggerEnter(engine::Collider* other) {
    if (!isPrisoner(other) || isOpen) return;
    if (engine::Animator* door = exitDoor.get()) door->SetBool("isOpen", true);
    isOpen = true;
}

void ColliderCheck::OnTriggerExit(engine::Collider* other) {
    if (!isPrisoner(other) || !isOpen) return;
    if (engine::Animator* door = exitDoor.get()) door->SetBool("isOpen", false);
    isOpen = false;
}

void FirstReleaseCheck::OnTriggerEnter(engine::Collider* other) {
    if (!isPrisoner(other)) return;
    if (GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_release) == 1) return;
    GameDataMgr* gd = GameDataMgr::Instance.get();
    if (gd && gd->IsUIPanelExist()) return;
    EventCenter::Send<EventDefine::GuideFirstRelease>(other->gameObject()->transform());
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Guide_first_release, 1);
}

} // namespace prison
