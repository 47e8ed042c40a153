// A button that tells a click from a long press and repeats while the finger stays down.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace prison {

// Down, then each frame: after longPressDelay, one onPress every time more than
// pressDurationTime has passed (the first at about 1 s with the defaults). Up after a long press
// fires onPressUp and swallows the click; a click with no long press fires onClick. Leaving the
// object or being disabled cancels the press without onPressUp.
class ButtonExtension : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerExitHandler {
public:
    float pressDurationTime = 1; // seconds between repeats; callers may change it at run time
    float longPressDelay = 1;    // seconds down before the long press begins

    engine::Signal<> onClick;
    engine::Signal<> onPress;
    engine::Signal<> onPressUp;

    bool isDown = false;
    bool isPress = false;
    bool isFirstPress = false;
    float downTime = 0;

    void Update() override;
    void OnDisable() override { Cancel(); }

    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerUp(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override { Cancel(); }

private:
    void Cancel();
};

} // namespace prison
