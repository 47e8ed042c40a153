// Stretches its rectangle over the screen's safe area (here the whole screen).
#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace prison {

class SafeAreaUtils {
public:
    static engine::Rect Get();
};

class SafeAreaPanel : public engine::Component {
public:
    void Awake() override { ApplySafeArea(); }
    void ApplySafeArea();
};

} // namespace prison
