// Switches between the game's scenes, at once or asynchronously with progress on the event bus.
#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "framework/singletons/BaseMgr.h"

namespace prison {

// An unknown scene name is logged by the engine and nothing else happens (no callback).
class SceneMgr : public BaseMgr<SceneMgr> {
public:
    // Requests the switch, which happens at the end of the current frame, then calls the
    // callback right away (before the new scene has started).
    void LoadScene(const std::string& name, std::function<void()> callback = {});
    // Loads on a MonoMgr routine: every frame until the load is done it broadcasts
    // SceneLoadProcess with the progress (0 to 1; never for the completed state), then calls the
    // callback once the new scene is in place.
    void LoadSceneAsync(const std::string& name, std::function<void()> callback = {});

private:
    static engine::Routine loadAsyncRoutine(std::string name, std::function<void()> callback);
};

} // namespace prison
