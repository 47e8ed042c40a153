// Layout groups place their children from the top-left; fitters size their own rectangle.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiState.h"

namespace engine {
namespace {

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
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {x + rt->pivot.x * rt->sizeDelta.x, -(y + (1 - rt->pivot.y) * rt->sizeDelta.y)};
}

} // namespace

void LayoutController::Awake() { detail::uiState().controllers.emplace_back(this); }

Vector2 LayoutController::PreferredSize() const {
    const auto* rt = RectTransform::Of(gameObject());
    return rt ? rt->size() : Vector2{};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const bool expand = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float inner = 0;
    if (expand) {
        const Vector2 size = rt->size();
        inner = vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
    }
    float at = vertical_ ? padding.top : padding.left;
    for (RectTransform* child : layoutChildren(gameObject())) {
        if (expand) (vertical_ ? child->sizeDelta.x : child->sizeDelta.y) = inner;
        if (vertical_) {
            placeTopLeft(child, padding.left, at);
            at += child->sizeDelta.y + spacing;
        } else {
            placeTopLeft(child, at, padding.top);
            at += child->sizeDelta.x + spacing;
        }
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    int n = 0;
    for (RectTransform* child : layoutChildren(gameObject())) {
        along += vertical_ ? child->sizeDelta.y : child->sizeDelta.x;
        across = std::max(across, vertical_ ? child->sizeDelta.x : child->sizeDelta.y);
        ++n;
    }
    if (n > 1) along += spacing * static_cast<float>(n - 1);
    if (vertical_) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

int GridLayoutGroup::columns(int childCount) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    case Constraint::FixedRowCount: return std::max(1, (childCount + count - 1) / count);
    case Constraint::Flexible: break;
    }
    const auto* rt = RectTransform::Of(gameObject());
    const float width = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
    const float step = cellSize.x + spacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
}

void GridLayoutGroup::SetLayout() {
    const auto children = layoutChildren(gameObject());
    const int cols = columns(static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        child->sizeDelta = cellSize;
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        placeTopLeft(child, padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
                     padding.top + static_cast<float>(row) * (cellSize.y + spacing.y));
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(layoutChildren(gameObject()).size());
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
    for (auto* c : gameObject()->GetComponents<LayoutController>())
        if (c != this && c->enabled()) {
            group = c;
            break;
        }
    const Vector2 preferred = group ? group->PreferredSize() : rt->size();
    auto fit = [&](int axis, float want) {
        const float span = axis == 0 ? rt->anchorMax.x - rt->anchorMin.x : rt->anchorMax.y - rt->anchorMin.y;
        if (span == 0)
            (axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y) = want;
        else
            rt->SetSizeWithCurrentAnchors(axis, want);
    };
    if (horizontalFit == FitMode::PreferredSize) fit(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) fit(1, preferred.y);
}

} // namespace engine
