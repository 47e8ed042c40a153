// The UI root: reference resolution, scale factor, and the per-frame layout pass of its tree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

// A canvas covers the screen. Its scale factor maps reference pixels to screen pixels: by
// default screen width / reference width (1080 x 1920 reference, so 1 on a 1080-wide screen);
// setScaleFactor overrides it. Under a canvas, drawing and hit order is hierarchy order: a later
// sibling (and everything under it) lies over an earlier one. Canvases lie over each other by
// sortingOrder, then in the order they were made. A canvas under another canvas is part of it.
class Canvas final : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    float scaleFactor() const;
    void setScaleFactor(float f) { scaleFactor_ = f; }

    // The screen in pixels (Screen::width and height).
    static Vector2 screenSize();

    void Awake() override;
    ~Canvas() override;

    // One drawn widget as of the last layout pass, in draw order.
    struct DrawEntry {
        Graphic* graphic;
        Rect rect;
        bool blocked; // a canvas group above it does not block raycasts
    };
    const std::vector<DrawEntry>& drawList() const { return drawList_; }

    // The layout pass of every canvas: layout groups and size fitters (deepest first), then the
    // rectangles of every active node, then the draw lists. The frame's UI step runs it through
    // Refresh; the hit test and the driver run it again when the tree may have changed since.
    static void RebuildAll();
    // The frame's layout: the full pass when the tree, a canvas, a layout controller, a widget's
    // switch or the screen changed since the last one, else only the subtrees of rectangles edited
    // or moved since; what is placed and listed is what the full pass would give.
    static void Refresh();
    // True when an object or widget was destroyed or a canvas made since the last pass.
    static bool stale();
    static void markStale();
    // The canvases in hit order, front (topmost) last.
    static std::vector<Canvas*> Ordered();

    Canvas() { markLayoutInput(); }

private:
    friend struct detail::LayoutPass;
    void rebuild();
    static void layoutInputs(std::vector<uint64_t>& key);
    float scaleFactor_ = 0; // 0: derived from the screen
    std::vector<DrawEntry> drawList_;
};

// Immediate layout of one subtree (layout groups, fitters and rectangles), as a panel asks for
// right after filling a list.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

} // namespace engine
