// The preload routine of ResMgr.
#include "framework/services/ResMgr.h"

namespace prison {

// Preloads a path in a coroutine that checks the load at each resume and reports its progress.
void ResMgr::LoadAllAsync(std::string path, std::function<void(float)> callback) {
    MonoMgr::getInstance()->StartCoroutine(loadAllRoutine(std::move(path), std::move(callback)));
}

engine::Routine ResMgr::loadAllRoutine(std::string path, std::function<void(float)> callback) {
    auto op = engine::Resources::LoadAllAsync(path);
    for (;;) {
        // Tested before progress is reported, so 1 is the last value sent.
        if (op->isDone()) {
            if (callback) callback(1.0f);
            co_return;
        }
        if (callback) callback(op->progress());
        co_yield nullptr;
    }
}

} // namespace prison
