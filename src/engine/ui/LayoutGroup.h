// Layout groups (vertical, horizontal, grid) and the content size fitter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A component that sets rectangles in the layout pass. Deeper controllers run first, so a list
// that fits its rows is sized before its parent lays it out.
class LayoutController : public Component {
public:
    virtual void SetLayout() = 0;
    // The size the controller wants for its own rectangle (children and padding); a plain
    // node wants its current size.
    virtual Vector2 PreferredSize() const;
    // Appends the settings SetLayout reads (bit for bit), so the layout pass sees them change.
    virtual void AppendSettings(std::vector<uint64_t>& key) const = 0;
    void Awake() override;
    LayoutController() { markLayoutInput(); }
};

// Places the active children with a RectTransform one after another, from the top-left corner,
// at their own sizes (or stretched across, with childForceExpand), and anchors them top-left.
class HorizontalOrVerticalLayoutGroup : public LayoutController {
public:
    Padding padding;
    float spacing = 0;
    bool childForceExpandWidth = false;  // vertical: rows take the full inner width
    bool childForceExpandHeight = false; // horizontal: columns take the full inner height
    void SetLayout() override;
    Vector2 PreferredSize() const override;
    void AppendSettings(std::vector<uint64_t>& key) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Cells of one size, row by row from the top-left; a fixed column count, or as many as fit.
class GridLayoutGroup final : public LayoutController {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void SetLayout() override;
    Vector2 PreferredSize() const override;
    void AppendSettings(std::vector<uint64_t>& key) const override;

private:
    int columns(int childCount) const;
};

// Sizes its own rectangle to the preferred size of its layout group (per axis).
class ContentSizeFitter final : public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout() override;
    void AppendSettings(std::vector<uint64_t>& key) const override;
};

} // namespace engine
