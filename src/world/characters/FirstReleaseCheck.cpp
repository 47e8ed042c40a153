// The first-release trigger: one broadcast of the tutorial step, by the first prisoner to enter with no panel open.
#include "world/characters/FirstReleaseCheck.h"

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"

namespace prison {

void FirstReleaseCheck::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    if (!g || g->tag() != "Player") return;
    if (GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_release) == 1) return;
    GameDataMgr* gd = GameDataMgr::Instance.get();
    if (gd && gd->IsUIPanelExist()) return;
    EventCenter::Send<EventDefine::GuideFirstRelease>(other->gameObject()->transform());
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Guide_first_release, 1);
}

} // namespace prison
