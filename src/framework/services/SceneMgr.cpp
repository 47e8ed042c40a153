// Scene switches on top of the engine's SceneManager.
#include "framework/services/SceneMgr.h"

#include "engine/Scene.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/MonoMgr.h"

namespace prison {

// Both switches first ask the engine whether the name is registered; an unknown one goes to the
// engine's LoadScene just for its log line, and the callback is dropped. The immediate form calls
// back within the same call, while the asynchronous one hands a coroutine to MonoMgr that polls
// the load once a frame.
void SceneMgr::LoadScene(const std::string& name, std::function<void()> callback) {
    if (!engine::SceneManager::IsRegistered(name)) {
        engine::SceneManager::LoadScene(name); // logs the unknown name
        return;
    }
    engine::SceneManager::LoadScene(name);
    if (callback) callback();
}

void SceneMgr::LoadSceneAsync(const std::string& name, std::function<void()> callback) {
    if (!engine::SceneManager::IsRegistered(name)) {
        engine::SceneManager::LoadScene(name); // logs the unknown name
        return;
    }
    MonoMgr::getInstance()->StartCoroutine(loadAsyncRoutine(name, std::move(callback)));
}

// Name and callback are taken by value because the coroutine outlives the caller's arguments.
engine::Routine SceneMgr::loadAsyncRoutine(std::string name, std::function<void()> callback) {
    auto op = engine::SceneManager::LoadSceneAsync(name);
    for (;;) {
        if (op->isDone()) {
            if (callback) callback();
            co_return;
        }
        EventCenter::Send<EventDefine::SceneLoadProcess>(op->progress());
        co_yield nullptr;
    }
}

} // namespace prison
