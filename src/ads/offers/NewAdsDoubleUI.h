// The double-income offer "UI/Adsx2Panel": an hour of doubled income a video, up to six hours,
// and 30 diamonds for every sixth video of a series.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/timers/TimerQueue.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace prison {

// On the root of "UI/Adsx2Panel" (Mid layer). Widgets by child name: "countTimeText", the
// buttons "closeBtn", "getBtn", "adsBtn", the dots "dot0".."dot5" (under "dotList").
// The doubling itself is the line economy's (PLDataMgr::AdtMutiply and its own timer); the two
// meet in the preference AdsDoubleTimer, written on the economy's stamp.
class NewAdsDoubleUI : public engine::Component {
public:
    int lookAdsAddBuffTime = 3600;
    int lookAdsAddMaxTime = 21600;
    int rewardDiamondNum = 30;
    int lookAdsMaxNum = 6;

    engine::Ref<engine::Text> countTimeText;
    engine::Ref<engine::GameObject> closeBtn, getBtn, adsBtn;
    std::vector<engine::Ref<engine::GameObject>> dotList;
    std::shared_ptr<ReTimer> curTime; // the display timer, none when it is not running

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Close();
    void AdsBtnOnClick();
    void GetBtnOnClick();
    // A completed video adds an hour (at most six from now) on both timers; one that failed to
    // play grants nothing.
    void OnAdsWatchedCallback(bool completed);
    void InspectCacheTimer();
    void ChangeUIStatus();
    // Adds `time` seconds to the display timer's whole seconds left, at most lookAdsAddMaxTime.
    void StartCountDown(double time);

    // "hh:mm:ss" of the whole seconds of `TimerS`.
    static std::string GetShowTime(double TimerS);

private:
    void removeTimer();
    int curTimerId_ = 0;
};

} // namespace prison
