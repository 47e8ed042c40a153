// What a press of one of the HUD's boost buttons does: the free trial while it is unused, then a
// rewarded video (or the offer panel), and the boost granted when the video closes.
#pragma once

#include <string>
#include <string_view>

#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace prison {

class MainPanel;
class Shouzhi;

// How one boost button differs from the others.
struct AdsAccelerRow {
    function_Type boost;
    std::string_view flagKey; // the trial flag: 0 available, 1 used
    const char* trialPanel;   // under "UI/"
    bool placedByMyShowPanel; // the gate's trial, which gets the hand
    const char* noAdvertTipKey;
    const std::string* placement;
    engine::Vector3 advertPoint;
    engine::Vector3 trialPoint;
    const char* advertTips[2]; // at once, then 2 s later
    bool advertNextWait50;     // production: the next wait is 50 s after an advert
    void (MainPanel::*offerPanel)();
};

// On each boost button beside its cycle (template properties: hongdian, adsicon, shouzhi). The
// button's press comes here: while the trial is available it opens the trial panel
// (OnButtonClicked); once used it opens the HUD's offer panel. OnAdsButtonClicked is the direct
// advert path.
class AdsAcceler : public engine::Component {
public:
    static constexpr float kTipHeight = 450.0f;
    static constexpr float kSecondTipMs = 2000.0f;

    engine::Ref<engine::GameObject> hongdian, adsicon;
    engine::Ref<Shouzhi> shouzhi;

    void Awake() override;
    void Start() override;

    // The red dot while the trial is available, the advert icon once it is used.
    void RefreshState();
    bool TrialUsed() const;
    void OnPress();
    void OnButtonClicked();
    void OnAdsButtonClicked();
    void OnAdsWatchedCallback(bool isTrue);

    virtual const AdsAccelerRow& row() const = 0;
    // The button of that boost on the HUD (nullptr when none).
    static AdsAcceler* Of(function_Type type);
};

class AdsAccelerGate : public AdsAcceler {
public:
    const AdsAccelerRow& row() const override;
};
class AdsAccelerPrisoner : public AdsAcceler {
public:
    const AdsAccelerRow& row() const override;
};
class AdsAccelerProduce : public AdsAcceler {
public:
    const AdsAccelerRow& row() const override;
};

// The centre tip (effect on) and, `delayMs` later, a second one after `before` ran; either text
// may be empty (no tip). The second runs whatever happened meanwhile to the caller.
void ShowAfterTips(const std::string& first, const std::string& second, float delayMs,
                   std::function<void()> before = {});

} // namespace prison
