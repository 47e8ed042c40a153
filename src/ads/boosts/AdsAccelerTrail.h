// The boost buttons' free-trial panels: the boost once per device without an advert.
#pragma once

#include <string>
#include <vector>

#include "ads/boosts/AdsAcceler.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace prison {

class Shouzhi;

// Children by name: "btn_trail" (the trial button, its image `trail` with `sprtrails` per UI
// language), "txt_title", "txt_ints", "txt_ints1", "txt_ints2", "txt_xiaoguo" (optional),
// "content" (the body) and "Mask" (full screen; its button is the touch catcher that dismisses
// the panel). The gate's panel gets the hand from its button.
class AdsAccelerTrail : public engine::Component {
public:
    engine::Ref<engine::Button> btn_Trail;
    engine::Ref<engine::Text> txt_title, txt_ints, txt_ints1, txt_ints2, txt_xiaoguo;
    engine::Ref<engine::Image> trail;
    std::vector<std::string> sprtrails;
    engine::Ref<Shouzhi> shouzhi;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Image> Mask;

    void Awake() override;
    void Start() override;

    void OnTrailButtonClicked();
    void OnScreenTouched();

    // The button family member whose trial this is.
    virtual function_Type boost() const = 0;

protected:
    virtual const char* templatePath() const = 0;
    virtual void setTexts() {}
    // The after-tips: the first at once, the second 2 s later after the panel is destroyed.
    virtual void afterTips() = 0;
    const AdsAccelerRow* buttonRow() const;
    void destroyLater(std::string first, std::string second);
};

class AdsAccelerGateTrail : public AdsAccelerTrail {
public:
    function_Type boost() const override { return function_Type::jiasutongdao; }

protected:
    const char* templatePath() const override { return "UI/AdsAccelerGateTrail"; }
    void afterTips() override;
};

class AdsAccelerPrisonerTrail : public AdsAccelerTrail {
public:
    function_Type boost() const override { return function_Type::yunshuqiufan; }

protected:
    const char* templatePath() const override { return "UI/AdsTransportPrisonerTrail"; }
    void setTexts() override;
    void afterTips() override;
};

class AdsAccelerProduceTrail : public AdsAccelerTrail {
public:
    function_Type boost() const override { return function_Type::jiasushengchan; }

protected:
    const char* templatePath() const override { return "UI/AdsAccelerProduceTrail"; }
    void afterTips() override;
};

} // namespace prison
