// Builders of the loading scene and the game scene.
#include "app/GameScenes.h"

#include "data/state/GameDataMgr.h"
#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/LoadingScene.h"
#include "ui/UIManager.h"

namespace prison {

namespace {

void buildGameScene() {
    // Managers register themselves when created and reach each other from Start on, so the
    // order here does not matter.
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    engine::GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    engine::GameObject::Create("PLDataMgr")->AddComponent<PLDataMgr>();
}

} // namespace

void RegisterGameScenes() {
    engine::SceneManager::Register(kLoadingSceneName, [] { LoadingScene::BuildScene(); });
    engine::SceneManager::Register(kGameSceneName, [] { buildGameScene(); });
}

} // namespace prison
