// A slider used as a progress bar: a value between min and max, shown by its fill rectangle.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;
    // The fill: its anchorMax.x follows the normalized value (anchorMin.x stays 0).
    Ref<RectTransform> fillRect;

    float value() const { return value_; }
    // Clamped to [min, max] (rounded with wholeNumbers); listeners hear a change only.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

private:
    float clampValue(float v) const;
    void applyFill();
    float value_ = 0;
};

// The drop-down: options and the chosen index. The game keeps its only drop-down hidden, so the
// list is never opened; Show and Hide record the request.
class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    Signal<int> onValueChanged;
    int value() const { return value_; }
    void setValue(int v);
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    bool listShown() const { return shown_; }

private:
    int value_ = 0;
    bool shown_ = false;
};

} // namespace engine
