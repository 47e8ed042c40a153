// Controller of the loading scene "KRVAN": starts the services, preloads, waits for consent and network time.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"

namespace engine {
class GameObject;
}

namespace prison {

class LoadingScene : public engine::Component {
public:
    static inline engine::Ref<LoadingScene> Instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The loading bar's value, 0 to 1.
    float progress() const { return progress_; }
    bool preloadComplete() const { return preloadComplete_; }
    bool finished() const { return finished_; }
    // The last progress the asynchronous scene load reported.
    float sceneLoadProgress() const { return sceneLoadProgress_; }

    // Builds the loading scene's objects: the UI root "Canvas" with "ReConnectPanel" (template
    // "UI/ReConnectPanel"), and the controller with its hidden child "securityprotocoltPanel"
    // (template "UI/securityprotocoltPanel").
    static void BuildScene();

private:
    void OnSceneLoadProcess(float value);

    float progress_ = 0;
    float sceneLoadProgress_ = 0;
    bool preloadComplete_ = false;
    bool finished_ = false;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
