// Loads resources by path, at once or over later frames, and turns object templates into live instances.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "framework/singletons/BaseMgr.h"
#include "framework/singletons/MonoMgr.h"

namespace prison {

// What ResMgr hands out for an asset type: a new instance for an object template
// (T = engine::GameObject), otherwise the shared asset (engine::Sprite, engine::TextAsset and
// any type with an engine::AssetLoader).
template <class T>
using ResMgrResult =
    std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::GameObject*, std::shared_ptr<const T>>;

// A missing path yields none (and the one log line of engine::Resources that names it).
class ResMgr : public BaseMgr<ResMgr> {
public:
    // Loads at once. A template is instantiated and the new instance returned and also handed
    // to the callback (callers place it, e.g. a panel under its canvas); any other asset is
    // handed to the callback and returned. The callback is not called for a missing path.
    template <class T>
    ResMgrResult<T> Load(std::string_view path, std::function<void(ResMgrResult<T>)> callback = {}) {
        ResMgrResult<T> result = loadNow<T>(path);
        if (result && callback) callback(result);
        return result;
    }

    // Loads over the following frames on a MonoMgr routine, then calls the callback once with
    // the new instance (template) or the asset, or with none when the path is missing.
    template <class T>
    void LoadAsync(std::string path, std::function<void(ResMgrResult<T>)> callback) {
        MonoMgr::getInstance()->StartCoroutine(loadAsyncRoutine<T>(std::move(path), std::move(callback)));
    }

    // Preloads what lies at the path ("" for everything) on a MonoMgr routine: the callback gets
    // the progress in every frame from the frame of the call on until the load is done, then 1.
    void LoadAllAsync(std::string path, std::function<void(float)> callback);

private:
    template <class T>
    static ResMgrResult<T> loadNow(std::string_view path) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine::Resources::Instantiate(path);
        } else {
            return engine::Resources::Load<T>(path);
        }
    }

    template <class T>
    static engine::Routine loadAsyncRoutine(std::string path, std::function<void(ResMgrResult<T>)> callback) {
        using Asset = std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::Template, T>;
        auto request = engine::Resources::LoadAsync<Asset>(path);
        // A const handle: Routine's catch-all yield would take a non-const one as a plain value.
        const std::shared_ptr<engine::AsyncOperation> wait = request;
        co_yield wait;
        ResMgrResult<T> result{};
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            if (request->asset) result = request->asset->Instantiate();
        } else {
            result = request->asset;
        }
        if (callback) callback(result);
    }

    static engine::Routine loadAllRoutine(std::string path, std::function<void(float)> callback);
};

} // namespace prison
