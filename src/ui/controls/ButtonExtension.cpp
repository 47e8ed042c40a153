// Long press and repeat.
#include "ui/controls/ButtonExtension.h"

#include "engine/Time.h"

namespace prison {

void ButtonExtension::OnPointerDown(const engine::PointerEventData&) {
    isDown = true;
    isFirstPress = true;
    downTime = 0;
}

void ButtonExtension::Update() {
    if (!isDown) return;
    downTime += engine::Time::deltaTime();
    // The delay and the repeat share `downTime`, which is not reset between them, so the first
    // onPress waits for the longer of the two. A delay of 2 with a repeat of 1 fires at 2 s, then
    // about every second.
    if (isFirstPress && downTime < longPressDelay) return;
    isFirstPress = false;
    if (downTime > pressDurationTime) {
        isPress = true;
        onPress.Invoke();
        downTime = 0;
    }
}

void ButtonExtension::OnPointerUp(const engine::PointerEventData&) {
    isDown = false;
    isFirstPress = false;
    // `isPress` stays set so that the click that follows can be swallowed and clear it.
    if (isPress) onPressUp.Invoke();
}

void ButtonExtension::OnPointerClick(const engine::PointerEventData&) {
    if (!isPress)
        onClick.Invoke();
    else
        isPress = false;
}

void ButtonExtension::Cancel() {
    isDown = false;
    isPress = false;
    isFirstPress = false;
}

} // namespace prison
