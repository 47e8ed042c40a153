// The game scene from its template.
#include "world/GameScene.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace prison {
// Instantiates the template under one root, lifts the root's children to the top level and
// destroys the emptied root; a null root ends the build with false.
bool GameScene::Build(std::string_view scenePath) {
    engine::GameObject* root = engine::Resources::Instantiate(scenePath);
    if (!root) return false;
    // Held as a copy, because SetParent changes the root's child list while the loop runs.
    const std::vector<engine::GameObject*> tops = root->children();
    for (engine::GameObject* top : tops) top->SetParent(nullptr, true);
    engine::GameObject::Destroy(root);
    return true;
}

} // namespace prison
