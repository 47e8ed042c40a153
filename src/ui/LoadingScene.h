// Controller of the loading scene "KRVAN": starts the services, preloads, waits for consent and network time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "framework/events/EventCenter.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace prison {

// The game scene loads in the first frame in which the preload is complete, the bar stands at
// 0.9 or more, the network time is known and "YESgoon" is "1". The bar rises 0.007 a frame (not
// per second) and is held at 0.9 until the preload completes.
class LoadingScene : public engine::Component {
public:
    static inline engine::Ref<LoadingScene> Instance;

    // Widgets of the screen drawn behind it ("LoadingScreen", template "UI/LoadingScene"), found by
    // child name when created: "Slider", "loadingTips_tt", "idle_img".
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Image> idle_icon;
    // The loading picture per UI language index (English, simplified, traditional Chinese).
    std::vector<std::string> spr_idles{"loading_en", "loading_ch", "loading_tw"};
    int language = 0; // the UI language index of this scene: 1 at every start

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The loading bar's value, 0 to 1.
    float progress() const { return uprocess < 1.0f ? uprocess : 1.0f; }
    bool preloadComplete() const { return complete; }
    bool finished() const { return finished_; }
    // The tip number shown now (1 to 7 at first, then on round to 0 after 7).
    int tipIndex() const { return tipIndex_; }
    // The last progress the asynchronous scene load reported.
    float sceneLoadProgress() const { return sceneLoadProgress_; }

    // Builds the loading scene's objects, back to front under the UI root "Canvas": the screen
    // "LoadingScreen" (template "UI/LoadingScene"), "ReConnectPanel" (template "UI/ReConnectPanel")
    // and the controller "LoadingScene" with its hidden child "securityprotocoltPanel" (template
    // "UI/securityprotocoltPanel").
    static void BuildScene();

private:
    void OnSceneLoadProcess(float value);
    // The incident mode's set-up (its tables, its save, its fight manager) runs first of all.
    void InitIncidentMode();
    void StartTips();
    void ShowTip();

    float uprocess = 0;
    bool complete = false;
    float sceneLoadProgress_ = 0;
    bool finished_ = false;
    int tipIndex_ = 0;
    engine::Sequence mySequence;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
