// Base of the drawn UI widgets (image, text): colour, whether it takes pointer hits, a hit filter.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

class RectTransform;

// A component that decides for itself whether a pointer at a screen point hits its object (a mask
// with a hole lets presses through the hole). Any component on a hit graphic's object may be one.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    Color color;
    // False: pointer hits pass through this widget to whatever lies under it.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;

    // A graphic is redrawn when it is marked dirty; headless runs only count the marks.
    void SetAllDirty() { ++dirtyCount_; }
    int dirtyCount() const { return dirtyCount_; }

    Graphic() { markLayoutInput(); }
    ~Graphic() override;

private:
    int dirtyCount_ = 0;
};

} // namespace engine
