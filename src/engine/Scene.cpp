// Scene registry, synchronous and asynchronous scene loads.
#include "engine/Scene.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/detail/FrameServices.h"

namespace engine {
namespace {

struct SceneRegistry {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::vector<std::function<void(const std::string&)>> loadedListeners;
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> op;
        std::string scene;
    };
    std::vector<AsyncLoad> loads; // waiting for progress or activation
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
    // The builder is copied because it may register its own name again, which would replace the
    // function while it runs.
    auto builder = it->second;
    Guard("scene builder " + name, builder);
    // The copy keeps the loop valid when a listener adds another one; the newcomer is first called
    // at the next switch.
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
        Debug::LogError("no scene named " + std::string(name));
        return;
    }
    // The switch runs later, when the caller's string_view may no longer point at live text, so
    // the name is copied.
    std::string scene(name);
    World::Get().requestSceneSwitch(scene, [scene] { switchTo(scene); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Debug::LogError("no scene named " + std::string(name));
        // The failed operation is finished at once, so that a routine yielding it does not wait
        // forever.
        op->Finish();
        return op;
    }
    registry().loads.push_back({op, std::string(name)});
    return op;
}

// Progress moves in the asynchronous-load step of each frame; the switch comes at that frame's end.
void detail::RunSceneLoads() {
    auto& r = registry();
    if (r.loads.empty()) return;
    auto loads = std::move(r.loads); // a switch listener may start another load
    // A moved-from vector has no promised content; clearing it makes sure that no load is handled
    // twice.
    r.loads.clear();
    std::vector<SceneRegistry::AsyncLoad> keep;
    for (auto& load : loads) {
        auto& op = load.op;
        // Starting from 0, progress goes 0.3, 0.6, 0.9, so a load can ask for its switch on its
        // third step.
        op->SetProgress(std::min(0.9f, op->progress() + 0.3f));
        if (op->progress() >= 0.9f && op->allowSceneActivation) {
            // The lambda shares ownership of the operation, and Finish comes after switchTo:
            // whoever waits on it resumes with the scene built and the listeners told.
            World::Get().requestSceneSwitch(load.scene, [op, scene = load.scene] {
                switchTo(scene);
                op->Finish();
            });
        } else {
            keep.push_back(std::move(load));
        }
    }
    // Loads that were added to the registry meanwhile go behind the older ones, which keeps the
    // order of request.
    auto& again = registry();
    for (auto& load : again.loads) keep.push_back(std::move(load));
    again.loads = std::move(keep);
}

const std::string& SceneManager::ActiveScene() { return World::Get().activeScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    registry().loadedListeners.push_back(std::move(listener));
}

} // namespace engine
