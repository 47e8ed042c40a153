// Layout rectangle of a UI element: anchors and pivot in parent-relative units, offsets in pixels.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// A rectangle in screen pixels, origin bottom-left, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    bool operator==(const Rect&) const = default;
};

// The rectangle of a node is worked out from its parent's rectangle:
//   size           = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position = parent's lower-left corner + lerp(anchorMin, anchorMax, pivot) * parent size
//                    + anchoredPosition + the Transform's local position (x, y)
// and the Transform's local scale scales the node (and its children) around its pivot. The
// Transform's local position is an offset on top of the laid-out place: moves and value
// animations of UI nodes go through it, layout groups and templates set anchoredPosition.
// Rotation does not apply to UI rectangles. A node without a RectTransform under a canvas passes
// its parent's rectangle on unchanged; the canvas's own rectangle is the screen.
class RectTransform final : public Component {
public:
    // The object's rectangle, found without a cast (the type is final); nullptr when none.
    static RectTransform* Of(const GameObject* object);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Offsets of the lower-left and upper-right corners from their anchors (a different view of
    // anchoredPosition and sizeDelta, as in stretched layouts).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Fills the parent exactly: anchors 0..1, offsets zero.
    void Stretch();

    // The size in the parent's units (needs the parent's size: worked out up the hierarchy).
    Vector2 size() const;
    // Sets sizeDelta so that the size along an axis (0 = x, 1 = y) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle on screen as of the last layout pass (each frame's UI step, or a forced
    // rebuild); a node never laid out reports a zero rectangle.
    const Rect& screenRect() const { return screenRect_; }
    // Worked out now, from the current values up to the canvas (no layout groups applied).
    Rect ComputeScreenRect() const;
    // The pivot on screen and the accumulated scale (canvas scale factor times local scales).
    Vector2 screenPivot() const { return screenPivot_; }
    Vector2 screenScale() const { return screenScale_; }
    // The pivot on screen, worked out now; and a move (through the local position offset) that puts
    // the pivot at a screen point, as when a hand or a copy is laid over another widget.
    Vector2 ScreenPosition() const;
    void SetScreenPosition(Vector2 screen);
    // Converts between screen points and this node's local space (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;

    // For the layout pass: places this node from its parent's pivot, size and scale on screen.
    void place(Vector2 parentPivot, Vector2 parentSize, Vector2 parentPivotNorm, Vector2 parentScale);
    Vector2 placedSize() const { return size_; }
    // The frame a child of `object` is placed in (its nearest rectangle above, or the canvas).
    static void ParentFrame(const GameObject* object, Vector2& pivot, Vector2& size, Vector2& pivotNorm,
                            Vector2& scale);

private:
    Rect screenRect_;
    Vector2 screenPivot_;
    Vector2 screenScale_{1, 1};
    Vector2 size_;
};

} // namespace engine
