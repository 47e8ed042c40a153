// Builders of the loading scene and the game scene.
#include "app/GameScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/LoadingScene.h"
#include "world/GameScene.h"

namespace prison {

namespace {

void buildGameScene() {
    // Managers register themselves when created and reach each other from Start on; the scene
    // template creates the economy before the line managers and carries the UI root with its
    // UI manager.
    GameScene::Build(kGameScenePath);
}

} // namespace

void RegisterGameScenes() {
    engine::SceneManager::Register(kLoadingSceneName, [] { LoadingScene::BuildScene(); });
    engine::SceneManager::Register(kGameSceneName, [] { buildGameScene(); });
}

} // namespace prison
