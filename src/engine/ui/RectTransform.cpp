// Rect math: anchors, pivot, offsets and the rectangle on screen.
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

struct Frame {
    Vector2 pivot;     // on screen
    Vector2 size;      // in local units
    Vector2 pivotNorm; // 0..1
    Vector2 scale;     // accumulated
};

Frame frameOf(const RectTransform& rt);

// The frame that a node's rect is placed in: the nearest RectTransform above it, or the canvas.
Frame parentFrame(const GameObject* g) {
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent()) {
        if (auto* rt = RectTransform::Of(p)) return frameOf(*rt);
        if (auto* canvas = p->GetComponent<Canvas>()) {
            const Vector2 screen = Canvas::screenSize();
            const float f = canvas->scaleFactor();
            return {screen * 0.5f, screen * (1.0f / f), {0.5f, 0.5f}, {f, f}};
        }
    }
    const Vector2 screen = Canvas::screenSize();
    return {screen * 0.5f, screen, {0.5f, 0.5f}, {1, 1}};
}

struct Placed {
    Vector2 pivot, size, scale;
};

Placed placeIn(const RectTransform& rt, const Frame& f) {
    const Vector2 lowerLeft = f.pivot - mul(mul(f.pivotNorm, f.size), f.scale);
    const Transform* t = rt.transform();
    const Vector3 lp = t ? t->localPosition() : Vector3{};
    const Vector3 ls = t ? t->localScale() : Vector3::one();
    const Vector2 local =
        mul(lerp(rt.anchorMin, rt.anchorMax, rt.pivot), f.size) + rt.anchoredPosition + Vector2{lp.x, lp.y};
    return {lowerLeft + mul(local, f.scale), mul(rt.anchorMax - rt.anchorMin, f.size) + rt.sizeDelta,
            mul(f.scale, {ls.x, ls.y})};
}

Rect rectOf(const RectTransform& rt, const Placed& p) {
    const Vector2 w = mul(p.size, p.scale);
    const Vector2 ll = p.pivot - mul(rt.pivot, w);
    return {std::min(ll.x, ll.x + w.x), std::min(ll.y, ll.y + w.y), std::fabs(w.x), std::fabs(w.y)};
}

Frame frameOf(const RectTransform& rt) {
    const Placed p = placeIn(rt, parentFrame(rt.gameObject()));
    return {p.pivot, p.size, rt.pivot, p.scale};
}

} // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        const Component& component = *c;
        if (&typeid(component) == &typeid(RectTransform) && !c->isDestroyPending())
            return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 sz = sizeDelta;
    return anchoredPosition - mul(sz, pivot);
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 sz = sizeDelta;
    return anchoredPosition + mul(sz, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + mul(sizeDelta, pivot);
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + mul(sizeDelta, pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Vector2 RectTransform::size() const {
    const Frame f = parentFrame(gameObject());
    return mul(anchorMax - anchorMin, f.size) + sizeDelta;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Frame f = parentFrame(gameObject());
    if (axis == 0)
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * f.size.x;
    else
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * f.size.y;
}

void RectTransform::place(Vector2 parentPivot, Vector2 parentSize, Vector2 parentPivotNorm, Vector2 parentScale) {
    const Placed p = placeIn(*this, {parentPivot, parentSize, parentPivotNorm, parentScale});
    size_ = p.size;
    screenPivot_ = p.pivot;
    screenScale_ = p.scale;
    screenRect_ = rectOf(*this, p);
}

void RectTransform::ParentFrame(const GameObject* object, Vector2& pivot, Vector2& size, Vector2& pivotNorm,
                                Vector2& scale) {
    const Frame f = parentFrame(object);
    pivot = f.pivot;
    size = f.size;
    pivotNorm = f.pivotNorm;
    scale = f.scale;
}

Rect RectTransform::ComputeScreenRect() const { return rectOf(*this, placeIn(*this, parentFrame(gameObject()))); }

Vector2 RectTransform::ScreenPosition() const { return placeIn(*this, parentFrame(gameObject())).pivot; }

void RectTransform::SetScreenPosition(Vector2 screen) {
    const Frame f = parentFrame(gameObject());
    const Vector2 d = screen - placeIn(*this, f).pivot;
    Transform* t = transform();
    if (!t || f.scale.x == 0 || f.scale.y == 0) return;
    Vector3 p = t->localPosition();
    p.x += d.x / f.scale.x;
    p.y += d.y / f.scale.y;
    t->setLocalPosition(p);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Vector2 d = screen - screenPivot_;
    return {screenScale_.x != 0 ? d.x / screenScale_.x : 0, screenScale_.y != 0 ? d.y / screenScale_.y : 0};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return screenPivot_ + mul(local, screenScale_); }

} // namespace engine
