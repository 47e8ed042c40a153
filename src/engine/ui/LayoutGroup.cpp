// Layout groups place their children from the top-left; fitters size their own rectangle.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiState.h"

namespace engine {
namespace {

// Places a node's children in a line or a grid by writing their anchors, size deltas and
// positions, and resizes a node to the size its layout wants. The groups' SetLayout and
// PreferredSize walk the same children, gathered afresh at each call: active, not due for
// destruction, with a RectTransform. SetLayout writes, PreferredSize only measures, and the fitter
// asks the latter of another controller on its own object. AppendSettings packs the fields
// SetLayout reads into 64-bit words, so a new field that affects placement has to be added there
// too.
std::vector<RectTransform*> layoutChildren(const GameObject* g) {
    std::vector<RectTransform*> out;
    for (GameObject* child : g->children()) {
        if (!child->activeSelf() || child->isDestroyPending()) continue;
        if (auto* rt = RectTransform::Of(child)) out.push_back(rt);
    }
    return out;
}

// Anchors a child at the parent's top-left and puts its top-left corner at (x, -y).
void placeTopLeft(RectTransform* rt, float x, float y) {
    rt->setAnchorMin({0, 1});
    rt->setAnchorMax({0, 1});
    // With both anchors on one point the size delta is the whole size. A 100 by 40 child with a
    // centred pivot, put at (10, 20), gets the position (60, -40): y grows downward for the caller
    // and upward in the rectangle.
    const Vector2 pivot = rt->pivot(), size = rt->sizeDelta();
    rt->setAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}

// The bits of the values, for AppendSettings.
uint64_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // Widened to 64 bits here, so callers can shift the result by 32 without losing it.
    return u;
}

void appendPadding(std::vector<uint64_t>& key, const Padding& p) {
    key.push_back(bits(p.left) << 32 | bits(p.right));
    key.push_back(bits(p.top) << 32 | bits(p.bottom));
}

} // namespace

// A subclass with its own Awake has to call this one, or it does not join the list here.
void LayoutController::Awake() { detail::uiState().controllers.emplace_back(this); }

Vector2 LayoutController::PreferredSize() const {
    const auto* rt = RectTransform::Of(gameObject());
    return rt ? rt->size() : Vector2{};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    // Expansion works across the line only: widths in a vertical group, heights in a horizontal
    // one.
    const bool expand = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float inner = 0;
    if (expand) {
        const Vector2 size = rt->size();
        inner = vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
    }
    // Running offset from the top or left edge. With a top padding of 10, spacing 5 and rows 30
    // and 40 high, the rows start at 10 and 45.
    float at = vertical_ ? padding.top : padding.left;
    for (RectTransform* child : layoutChildren(gameObject())) {
        if (expand) {
            const Vector2 size = child->sizeDelta();
            child->setSizeDelta(vertical_ ? Vector2{inner, size.y} : Vector2{size.x, inner});
        }
        if (vertical_) {
            placeTopLeft(child, padding.left, at);
            // Read back after any stretch, so the next child starts past the size this one really
            // has.
            at += child->sizeDelta().y + spacing;
        } else {
            placeTopLeft(child, at, padding.top);
            at += child->sizeDelta().x + spacing;
        }
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    int n = 0;
    for (RectTransform* child : layoutChildren(gameObject())) {
        const Vector2 size = child->sizeDelta();
        along += vertical_ ? size.y : size.x;
        across = std::max(across, vertical_ ? size.x : size.y);
        ++n;
    }
    // Gaps lie between children only; the test keeps an empty group from taking off one spacing.
    if (n > 1) along += spacing * static_cast<float>(n - 1);
    if (vertical_) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

int GridLayoutGroup::columns(int childCount) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The floor of 1 keeps SetLayout
    // from dividing by zero.
    case Constraint::FixedRowCount: return std::max(1, (childCount + count - 1) / count);
    case Constraint::Flexible: break;
    }
    const auto* rt = RectTransform::Of(gameObject());
    const float width = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
    const float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, hence the added spacing: a width of 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3 columns, where 320 / 110 would give 2.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
}

void GridLayoutGroup::SetLayout() {
    const auto children = layoutChildren(gameObject());
    const int cols = columns(static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        child->setSizeDelta(cellSize);
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        placeTopLeft(child, padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
                     padding.top + static_cast<float>(row) * (cellSize.y + spacing.y));
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(layoutChildren(gameObject()).size());
    // Columns that no child reaches are not counted: 2 children under a fixed count of 5 measure
    // two cells wide. A flexible grid takes its column count from its present width.
    const int cols = std::min(columns(n), std::max(1, n));
    const int rows = n > 0 ? (n + cols - 1) / cols : 0;
    auto extent = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
    return {extent(cols, cellSize.x, spacing.x) + padding.left + padding.right,
            extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void ContentSizeFitter::SetLayout() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const LayoutController* group = nullptr;
    // The first other enabled controller in component order decides; with none, the present size
    // is wanted again.
    for (auto* c : gameObject()->GetComponents<LayoutController>())
        if (c != this && c->enabled()) {
            group = c;
            break;
        }
    // Both axes are measured before either is written, so the height of a flexible grid follows
    // from the width it had before the horizontal fit.
    const Vector2 preferred = group ? group->PreferredSize() : rt->size();
    auto fit = [&](int axis, float want) {
        // Read anew for each axis, so the vertical fit keeps the width just written.
        const Vector2 min = rt->anchorMin(), max = rt->anchorMax(), size = rt->sizeDelta();
        const float span = axis == 0 ? max.x - min.x : max.y - min.y;
        if (span == 0)
            rt->setSizeDelta(axis == 0 ? Vector2{want, size.y} : Vector2{size.x, want});
        else
            rt->SetSizeWithCurrentAnchors(axis, want);
    };
    if (horizontalFit == FitMode::PreferredSize) fit(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) fit(1, preferred.y);
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<uint64_t>& key) const {
    appendPadding(key, padding);
    // Spacing sits above the low byte and the three flags in bits 0 to 2, so no two settings share
    // a bit.
    key.push_back(bits(spacing) << 8 | vertical_ << 2 | childForceExpandWidth << 1 | childForceExpandHeight);
}

void GridLayoutGroup::AppendSettings(std::vector<uint64_t>& key) const {
    appendPadding(key, padding);
    key.push_back(bits(cellSize.x) << 32 | bits(cellSize.y));
    key.push_back(bits(spacing.x) << 32 | bits(spacing.y));
    // The cast to 32 bits keeps a negative count from spreading its sign over the constraint in
    // the upper half.
    key.push_back(static_cast<uint64_t>(constraint) << 32 | static_cast<uint32_t>(constraintCount));
}

void ContentSizeFitter::AppendSettings(std::vector<uint64_t>& key) const {
    key.push_back(static_cast<uint64_t>(horizontalFit) << 8 | static_cast<uint64_t>(verticalFit));
}

} // namespace engine
