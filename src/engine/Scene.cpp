// Scene registry, synchronous and asynchronous scene loads.
#include "engine/Scene.h"

#include <map>
#include <vector>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct SceneRegistry {
    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::vector<std::function<void(const std::string&)>> loadedListeners;
};

// Scenes and listeners belong to one world.
SceneRegistry& registry() {
    static WorldLocal<SceneRegistry> r;
    return r.get();
}

void switchTo(const std::string& name) {
    auto& r = registry();
    auto it = r.builders.find(name);
    if (it == r.builders.end()) return;
    auto builder = it->second;
    Guard("scene builder " + name, builder);
    auto listeners = r.loadedListeners;
    for (auto& l : listeners) Guard("scene loaded listener", [&] { l(name); });
}

} // namespace

void SceneManager::Register(std::string name, std::function<void()> builder) {
    registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return registry().builders.find(name) != registry().builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Debug::LogError("场景不存在: " + std::string(name));
        return;
    }
    std::string scene(name);
    World::Get().requestSceneSwitch(scene, [scene] { switchTo(scene); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Debug::LogError("场景不存在: " + std::string(name));
        op->Finish();
        return op;
    }
    std::string scene(name);
    auto& world = World::Get();
    auto id = std::make_shared<World::HookId>(0);
    auto requested = std::make_shared<bool>(false);
    // Progress moves in the UI phase of each frame; the switch comes at that frame's end.
    *id = world.AddHook(FramePhase::UiRebuild, [op, scene, id, requested](float) {
        if (*requested) return;
        op->SetProgress(std::min(0.9f, op->progress() + 0.3f));
        if (op->progress() >= 0.9f && op->allowSceneActivation) {
            *requested = true;
            World::Get().RemoveHook(*id);
            World::Get().requestSceneSwitch(scene, [op, scene] {
                switchTo(scene);
                op->Finish();
            });
        }
    });
    return op;
}

const std::string& SceneManager::ActiveScene() { return World::Get().activeScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    registry().loadedListeners.push_back(std::move(listener));
}

} // namespace engine
