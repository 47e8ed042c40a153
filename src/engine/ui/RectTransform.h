// Layout rectangle of a UI element: anchors and pivot in parent-relative units, offsets in pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
namespace detail {
struct LayoutPass;
}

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

    // The geometry. A value set to other bits than it has marks the node for the next layout pass.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v) { set(anchorMin_, v); }
    void setAnchorMax(Vector2 v) { set(anchorMax_, v); }
    void setPivot(Vector2 v) { set(pivot_, v); }
    void setAnchoredPosition(Vector2 v) { set(anchoredPosition_, v); }
    void setSizeDelta(Vector2 v) { set(sizeDelta_, v); }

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
    // SetScreenPosition(target.ScreenPosition()), with the parent's frame worked out once when
    // both hang under the same parent.
    void SetScreenPositionOf(const RectTransform& target);
    // Converts between screen points and this node's local space (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;

    // For the layout pass: places this node from its parent's pivot, size and scale on screen.
    void place(Vector2 parentPivot, Vector2 parentSize, Vector2 parentPivotNorm, Vector2 parentScale);
    Vector2 placedSize() const { return size_; }
    // The frame a child of `object` is placed in (its nearest rectangle above, or the canvas).
    static void ParentFrame(const GameObject* object, Vector2& pivot, Vector2& size, Vector2& pivotNorm,
                            Vector2& scale);

    ~RectTransform() override;
    void Awake() override;

private:
    friend struct detail::LayoutPass;
    static constexpr int kLayoutMovedBit = 2; // the layout pass's bit in the transform store's moved lists
    void set(Vector2& field, Vector2 v) {
        if (std::memcmp(&field, &v, sizeof v) == 0) return;
        field = v;
        if (!edited_) markEdited();
    }
    void markEdited();
    // The nodes edited or moved since the last pass, each once; the node that follows a slot.
    static std::vector<RectTransform*>& changedList();
    static RectTransform* following(uint32_t slot);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};

    // What the last full layout pass recorded of this node (see Canvas::Refresh).
    Canvas* placedIn_ = nullptr;       // the canvas whose pass placed it
    uint64_t placedPass_ = 0;          // that pass's number; 0: never placed by a pass
    uint32_t drawBegin_ = 0;           // its subtree's first entry in the canvas's draw list
    uint32_t drawCount_ = 0;           // and how many entries the subtree has
    bool blockedIn_ = false;           // the raycast blocking its parent handed it
    bool edited_ = false;              // geometry set since the last pass
    bool moved_ = false;               // its transform moved since the last pass
    uint32_t listenSlot_ = UINT32_MAX; // the transform slot it follows the moves of

    Rect screenRect_;
    Vector2 screenPivot_;
    Vector2 screenScale_{1, 1};
    Vector2 size_;
};

} // namespace engine
