// The game scene from its template, and the template names of the scene roles of lower folders.
#include "world/GameScene.h"

#include <vector>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "framework/singletons/PoolMgr.h"

namespace prison {
namespace {

using nlohmann::json;

// The managers below read their own files when created; the scene only places them.
const engine::detail::ComponentTypeRegistrar gameDataMgrType{
    "GameDataMgr", std::function<void(GameDataMgr&, const json&, const engine::TemplateContext&)>()};
const engine::detail::ComponentTypeRegistrar plDataMgrType{
    "PLDataMgr", std::function<void(PLDataMgr&, const json&, const engine::TemplateContext&)>()};
const engine::detail::ComponentTypeRegistrar poolMgrType{
    "PoolMgr", std::function<void(PoolMgr&, const json&, const engine::TemplateContext&)>()};
// Ambient loops of the line areas; their clips are set by the lines.
const engine::detail::ComponentTypeRegistrar audioSourceType{
    "AudioSource", std::function<void(engine::AudioSource&, const json&, const engine::TemplateContext&)>(
                       [](engine::AudioSource& a, const json& p, const engine::TemplateContext&) {
                           engine::ReadProperty(p, "loop", a.loop);
                           engine::ReadProperty(p, "mute", a.mute);
                           engine::ReadProperty(p, "volume", a.volume);
                       })};

} // namespace

bool GameScene::Build(std::string_view scenePath) {
    engine::GameObject* root = engine::Resources::Instantiate(scenePath);
    if (!root) return false;
    const std::vector<engine::GameObject*> tops = root->children();
    for (engine::GameObject* top : tops) top->SetParent(nullptr, true);
    engine::GameObject::Destroy(root);
    return true;
}

} // namespace prison
