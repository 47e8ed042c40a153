// Progress of work that finishes on a later frame (scene and resource loads).
#pragma once

#include <functional>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A scene load stops at 0.9 until this is true (default true).
    bool allowSceneActivation = true;

    // Called once when the operation finishes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

    // For the engine's own loaders.
    void SetProgress(float p) { progress_ = p; }
    void Finish();

private:
    float progress_ = 0;
    bool done_ = false;
    std::function<void()> completed_;
};

} // namespace engine
