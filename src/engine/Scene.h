// Scene registry and scene loading: builders by name; a load takes effect at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"

namespace engine {

class SceneManager {
public:
    // A builder creates the scene's objects; it runs when the scene is loaded.
    static void Register(std::string name, std::function<void()> builder);
    static bool IsRegistered(std::string_view name);

    // Switches at the end of the current frame: every object not marked persistent is
    // destroyed, then the builder runs. An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    // Progress rises over the next frames up to 0.9, waits for allowSceneActivation, then the
    // switch happens at the end of a frame and the operation reports 1 and done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static const std::string& ActiveScene();
    // Called after every switch, with the new scene's name (after its builder ran).
    static void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
};

} // namespace engine
