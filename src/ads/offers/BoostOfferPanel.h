// The three boost offer panels (transport, production, gate): one family, one implementation
// driven by a row each, with thin named classes.
#pragma once

#include <string>
#include <vector>

#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace prison {

// How one offer differs from the others.
struct BoostOfferRow {
    const char* templatePath; // "UI/Jiasushengchan"
    function_Type boost;      // whose cycle it writes
    // Language keys of the texts set when it starts (nullptr: not by key).
    const char* title;
    const char* ints;
    const char* ints1;
    const char* xiaoguo;
    const char* turnoffLaterTag; // the tagged text below the turn-down
    const char* turnoffLaterKey;
    const std::string* placement; // passed to the facade, which does not use it
    bool glide;                   // production and gate: the camera glides first
    engine::Vector3 point;        // where the glide ends
};

// Children by name: "btn_ads" and "btn_turnoff" (buttons with their images `ads`, `turnoff`),
// "txt_title", "txt_ints", "txt_ints1", "txt_xiaoguo" (optional), "panel" and "Mask" (production
// and gate). Template properties `adss` and `turnoffs`: the two buttons' sprites per UI language.
// Opened by the HUD's boost buttons on Mid.
class BoostOfferPanel : public engine::Component {
public:
    engine::Ref<engine::Button> btn_ads, btn_turnoff;
    engine::Ref<engine::Image> ads, turnoff;
    std::vector<std::string> adss, turnoffs;
    engine::Ref<engine::Text> txt_title, txt_ints, txt_ints1, txt_xiaoguo;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> Mask;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The advert button: "adsClicked"; no video: the no-advert tip 450 above the centre; else the
    // video with OnBtn_adsButtonClicked as its callback.
    void OnAdsButtonClicked();
    // The video's end: not completed does nothing; completed grants the boost.
    void OnBtn_adsButtonClicked(bool isTrue);
    // The turn-down: "btnClicked", the cycle gives up this round, the panel goes.
    void OnBtn_turnoffButtonClicked();

    virtual const BoostOfferRow& row() const = 0;

protected:
    virtual void setTexts();
    virtual std::string noAdvertTip() const;
    // Production and gate: the glide, whose end grants the boost even if the panel is gone by then.
    void glideAndGrant();
};

// The transport offer "UI/transportPrisoner": its texts from built-in pairs (entry 0 English,
// entry 1 Chinese; another UI language index takes entry 0), the boost at once, no glide.
class TransportPrisoner : public BoostOfferPanel {
public:
    static inline const std::vector<std::string> str_ints1 = {"Effect: double prisoners are sent over next 2 minutes",
                                                              "获得效果：未来2分钟内，运输囚犯翻倍"};
    static inline const std::vector<std::string> str_turnofflater = {"Double Prisoners is now in effect",
                                                                     "运输囚犯翻倍已生效"};
    static inline const std::vector<std::string> adsTips = {"No ads Temporarily, please try later!",
                                                            "暂时无广告，请稍后尝试！"};
    const BoostOfferRow& row() const override;

protected:
    void setTexts() override;
    std::string noAdvertTip() const override;
};

class JiasushengchanScript : public BoostOfferPanel {
public:
    const BoostOfferRow& row() const override;
};

class JiasutongdaoPanel : public BoostOfferPanel {
public:
    const BoostOfferRow& row() const override;
};

} // namespace prison
