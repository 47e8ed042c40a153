// The unlock effect after a keep-lines relocation, on the scene object "UpJzEffect".
#pragma once

#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace prison {

// Init (from UIManager::HideReConstructTip) runs only while SqpathManager.isOnAdsPlayJz holds: it
// queues the items of "Tw_TwEffect_level" + the renovation level (split at '|', empty and blank
// pieces dropped) and locks touch (TouchClose true). Each item then shows as "已解锁" + item on
// `Effect_tt` with `effObj` shown, the text's scale shaken for 1 s (strength 1, vibrato 10,
// randomness 90, fading) and 1000 ms more; after the last: SqpathManager.SetData(none),
// CameraCtrl.StartCheckNewGame, touch freed, the object destroyed.
class TwEffectForJz : public engine::Component {
public:
    static constexpr const char* kLevelKey = "Tw_TwEffect_level"; // + the renovation level
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kHoldMilliseconds = 1000.0f;

    engine::Ref<engine::Text> Effect_tt;
    engine::Ref<engine::GameObject> effObj;
    std::deque<std::string> que;
    bool isInit = false;
    bool isInShow = false;
    int initCount = 0;

    void Init(engine::Text* text, engine::GameObject* tip);
    void Update() override;

    // The pieces of `text` between '|', without empty or blank ones, in order.
    static std::deque<std::string> Items(const std::string& text);

private:
    void Finish();
};

} // namespace prison
