// Slider value and fill, drop-down value, scroll view positions and drags.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Holds slider and drop-down values within their limits and moves scroll content inside its
// viewport. Slider setters clamp first, then store, then resize the fill through its anchors.
// Scrolling keeps no position of its own: it is derived from the content and viewport rectangles
// each time, and written back as the content's anchoredPosition.
float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping, so asking for 12 in a 0 to 10 range while already at 10 tells
    // nobody.
    if (v == value_) return;
    value_ = v;
    applyFill();
    onValueChanged.Invoke(v);
}

// Has no early return, so the fill is redrawn from the current limits even when the value stays
// the same.
void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    applyFill();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so they give 0. Reversed limits work too: min 10, max 0
    // and value 4 give -6 / -10 = 0.6.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::applyFill() {
    if (RectTransform* fill = fillRect.get()) {
        fill->setAnchorMin({0, fill->anchorMin().y});
        fill->setAnchorMax({normalizedValue(), fill->anchorMax().y});
    }
}

void Dropdown::setValue(int v) {
    if (v < 0 || v >= static_cast<int>(options.size()) || v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

// ---- scroll view ----

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return {};
    // Computed now rather than read from screenRect(), so that anchors and positions set since the
    // last layout pass count.
    const Rect cr = c->ComputeScreenRect(), vr = v->ComputeScreenRect();
    const float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    // With content at x -50 and 300 wide in a viewport at x 0 and 100 wide, 200 pixels are hidden
    // and the result is 50 / 200 = 0.25.
    return {hiddenX > 0 ? (vr.x - cr.x) / hiddenX : 0.0f, hiddenY > 0 ? (vr.y - cr.y) / hiddenY : 1.0f};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    const Vector2 before = normalizedPosition();
    const Rect cr = c->ComputeScreenRect(), vr = v->ComputeScreenRect();
    // Screen pixels per unit of the content's parent, from the content's own rectangle.
    const Vector2 s = c->size();
    // A content 400 pixels wide with size 200 gives 2, so a 40 pixel move becomes 20 units. A zero
    // size falls back to 1 to avoid the division.
    const float sx = s.x != 0 ? cr.width / s.x : 1.0f, sy = s.y != 0 ? cr.height / s.y : 1.0f;
    const float hiddenX = std::max(0.0f, cr.width - vr.width), hiddenY = std::max(0.0f, cr.height - vr.height);
    // The inverse of normalizedPosition: 0.25 with 200 hidden pixels puts the content's left edge
    // 50 pixels left of the viewport's.
    const float wantX = vr.x - p.x * hiddenX, wantY = vr.y - p.y * hiddenY;
    c->setAnchoredPosition({c->anchoredPosition().x + ((wantX - cr.x) / sx), c->anchoredPosition().y});
    c->setAnchoredPosition({c->anchoredPosition().x, c->anchoredPosition().y + ((wantY - cr.y) / sy)});
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::clamp() {
    if (movementType == MovementType::Unrestricted) return;
    const Vector2 p = normalizedPosition();
    const Vector2 c{std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
    if (!(c == p)) setNormalizedPosition(c);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || (!horizontal && !vertical)) return;
    const Rect cr = c->ComputeScreenRect();
    const Vector2 s = c->size();
    const float sx = s.x != 0 ? cr.width / s.x : 1.0f, sy = s.y != 0 ? cr.height / s.y : 1.0f;
    // Taken before the content moves, so that a drag that ends where it began is not reported.
    const Vector2 before = normalizedPosition();
    if (horizontal) c->setAnchoredPosition({c->anchoredPosition().x + (e.delta.x / sx), c->anchoredPosition().y});
    if (vertical) c->setAnchoredPosition({c->anchoredPosition().x, c->anchoredPosition().y + (e.delta.y / sy)});
    clamp();
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

} // namespace engine
