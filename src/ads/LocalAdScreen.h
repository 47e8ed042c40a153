// What the advertising stand-in puts on the screen: the full-screen advert while one plays and
// the banner bar at the bottom while the banner is loaded and shown.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace prison {

// A canvas of its own on a persistent object, over every other canvas (so over every layer
// container of the UI root without being a child of "mid" or "system": no panel counts as open).
// The advert takes every touch, of the UI and of the camera; the banner bar only draws. Each frame
// it runs the stand-in's timing (LocalAdService::Tick) and follows its state.
class LocalAdScreen : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr float kBannerHeightPixels = 150.0f;

    // Made by the stand-in when its fill first needs the screen.
    static engine::GameObject* Create();

    void Update() override;

private:
    void build();
    engine::Ref<engine::GameObject> advert_, banner_;
    engine::Ref<engine::Text> advertText_;
};

} // namespace prison
