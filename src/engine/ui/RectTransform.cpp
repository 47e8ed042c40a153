// Rect math: anchors, pivot, offsets and the rectangle on screen.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Works out where rectangles lie on screen by climbing the parents: parentFrame finds the nearest
// rectangle or canvas above, and placeIn turns anchors, pivot, offsets and scale into a screen
// pivot, a size and a scale. Queries such as size and ComputeScreenRect repeat that climb at each
// call. In contrast, place is handed the parent's frame and stores the result, which ScreenToLocal
// and LocalToScreen read, so those two answer as of the last place. Two process-wide lists serve
// change tracking: the changed rectangles, and the rectangle that follows each transform slot.
Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The size is taken before scaling, so the lower-left corner on screen is pivot - pivotNorm * size
// * scale.
struct Frame {
    Vector2 pivot;     // on screen
    Vector2 size;      // in local units
    Vector2 pivotNorm; // 0..1
    Vector2 scale;     // accumulated
};

// Declared ahead because it and parentFrame call each other; the recursion climbs until it meets a
// canvas or runs out of parents.
Frame frameOf(const RectTransform& rt);

// The frame that a node's rect is placed in: the nearest RectTransform above it, or the canvas.
Frame parentFrame(const GameObject* g) {
    // Parents with neither a RectTransform nor a Canvas are passed over, and their own position
    // and scale do not count.
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent()) {
        if (auto* rt = RectTransform::Of(p)) return frameOf(*rt);
        if (auto* canvas = p->GetComponent<Canvas>()) {
            const Vector2 screen = Canvas::screenSize();
            const float f = canvas->scaleFactor();
            // A 1920 by 1080 screen at factor 2 becomes a frame of 960 by 540 units, each 2 pixels
            // wide.
            return {screen * 0.5f, screen * (1.0f / f), {0.5f, 0.5f}, {f, f}};
        }
    }
    // With no canvas above, one unit is one pixel.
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
    // The pivot also picks the reference point between the anchors. In an unscaled 1920 by 1080
    // frame, anchors at (0, 1) and a position of (60, -40) put the pivot at (60, 1040). The
    // transform's local position is a further offset in the parent's units.
    const Vector2 local =
        mul(lerp(rt.anchorMin(), rt.anchorMax(), rt.pivot()), f.size) + rt.anchoredPosition() + Vector2{lp.x, lp.y};
    // The node's own scale goes into the scale handed on, but into neither its pivot's place nor
    // its size.
    return {lowerLeft + mul(local, f.scale), mul(rt.anchorMax() - rt.anchorMin(), f.size) + rt.sizeDelta(),
            mul(f.scale, {ls.x, ls.y})};
}

Rect rectOf(const RectTransform& rt, const Placed& p) {
    const Vector2 w = mul(p.size, p.scale);
    const Vector2 ll = p.pivot - mul(rt.pivot(), w);
    // A negative scale turns the rectangle over: a width of -100 around a centred pivot at 200
    // starts at 250, and comes out as 150 with width 100.
    return {std::min(ll.x, ll.x + w.x), std::min(ll.y, ll.y + w.y), std::fabs(w.x), std::fabs(w.y)};
}

Frame frameOf(const RectTransform& rt) {
    const Placed p = placeIn(rt, parentFrame(rt.gameObject()));
    return {p.pivot, p.size, rt.pivot(), p.scale};
}

} // namespace

namespace {
// Plain, never destroyed: rectangles may go at any time, even while the process ends.
std::vector<RectTransform*>& changed() {
    static auto* list = new std::vector<RectTransform*>();
    return *list;
}
// Indexed by transform slot; null where no rectangle follows the slot.
std::vector<RectTransform*>& bySlot() {
    static auto* list = new std::vector<RectTransform*>();
    return *list;
}
} // namespace

RectTransform::~RectTransform() {
    // Either flag stands for a place on the changed list, so a rectangle with neither skips the
    // search.
    if (edited_ || moved_) std::erase(changed(), this);
    auto& follow = bySlot();
    // Another rectangle may have taken over the slot since; its entry must stay.
    if (listenSlot_ < follow.size() && follow[listenSlot_] == this) follow[listenSlot_] = nullptr;
}

// The layout pass reads the transform's local position and scale: it follows the slot's moves.
void RectTransform::Awake() {
    const Transform* t = transform();
    if (!t) return;
    listenSlot_ = t->slot();
    auto& follow = bySlot();
    if (follow.size() <= listenSlot_) follow.resize(listenSlot_ + 1, nullptr);
    follow[listenSlot_] = this;
    detail::TransformStore::Listen(listenSlot_, kLayoutMovedBit);
}

void RectTransform::markEdited() {
    if (!moved_) changed().push_back(this);
    edited_ = true;
}

std::vector<RectTransform*>& RectTransform::changedList() { return changed(); }

RectTransform* RectTransform::following(uint32_t slot) {
    const auto& follow = bySlot();
    return slot < follow.size() ? follow[slot] : nullptr;
}

// The answer is kept on the object while its component list is the same: a rectangle marked for
// destruction since then sends the look through the list again.
RectTransform* RectTransform::Of(const GameObject* object) {
    if (!object) return nullptr;
    // A null answer is kept as well, so objects without a rectangle are not searched again until
    // their components change.
    if (object->rectAt_ == object->componentsVersion_ && (!object->rect_ || !object->rect_->isDestroyPending()))
        return object->rect_;
    RectTransform* found = nullptr;
    for (const auto& c : object->components()) {
        const Component& component = *c;
        // Matches the exact type, not classes derived from it.
        if (&typeid(component) == &typeid(RectTransform) && !c->isDestroyPending()) {
            found = static_cast<RectTransform*>(c.get());
            break;
        }
    }
    object->rect_ = found;
    object->rectAt_ = object->componentsVersion_;
    return found;
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 sz = sizeDelta_;
    return anchoredPosition_ - mul(sz, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 sz = sizeDelta_;
    return anchoredPosition_ + mul(sz, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::setOffsetMin(Vector2 v) {
    // Read first, because the new size delta would shift it. With offsets 10 to 110 and a centred
    // pivot, setting the minimum to 30 gives width 80 and position 70, and the maximum stays at
    // 110.
    const Vector2 max = offsetMax();
    setSizeDelta(max - v);
    setAnchoredPosition(v + mul(sizeDelta_, pivot_));
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    setSizeDelta(v - min);
    setAnchoredPosition(min + mul(sizeDelta_, pivot_));
}

// Fills the parent's rectangle; the transform's local position and scale are left as they are and
// still apply.
void RectTransform::Stretch() {
    setAnchorMin({0, 0});
    setAnchorMax({1, 1});
    setAnchoredPosition({0, 0});
    setSizeDelta({0, 0});
}

Vector2 RectTransform::size() const {
    const Frame f = parentFrame(gameObject());
    return mul(anchorMax_ - anchorMin_, f.size) + sizeDelta_;
}

// The inverse of size(): with anchors at 0.25 and 0.75 in a parent 800 wide, a width of 500 needs
// a size delta of 500 - 400 = 100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Frame f = parentFrame(gameObject());
    if (axis == 0)
        setSizeDelta({value - (anchorMax_.x - anchorMin_.x) * f.size.x, sizeDelta_.y});
    else
        setSizeDelta({sizeDelta_.x, value - (anchorMax_.y - anchorMin_.y) * f.size.y});
}

// Takes the frame as given instead of climbing, so the caller must pass the parent's current one.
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

namespace {

// Moves rt (through its local position offset) so that its pivot, placed in its parent's frame f,
// lands on a screen point.
void moveInFrame(RectTransform& rt, Vector2 screen, const Frame& f) {
    const Vector2 d = screen - placeIn(rt, f).pivot;
    Transform* t = rt.transform();
    // Under a parent scaled to zero on either axis no offset can be worked out, so the node stays
    // put.
    if (!t || f.scale.x == 0 || f.scale.y == 0) return;
    Vector3 p = t->localPosition();
    // Pixels become parent units: 30 pixels under a scale of 2 move the node by 15. The anchored
    // position is not touched.
    p.x += d.x / f.scale.x;
    p.y += d.y / f.scale.y;
    t->setLocalPosition(p);
}

} // namespace

void RectTransform::SetScreenPosition(Vector2 screen) { moveInFrame(*this, screen, parentFrame(gameObject())); }

void RectTransform::SetScreenPositionOf(const RectTransform& target) {
    const GameObject* own = gameObject();
    const GameObject* other = target.gameObject();
    // A parent's frame depends on the parent alone, and nothing is written between the two reads.
    if (own && other && own->parent() == other->parent()) {
        // Siblings share one parent frame, which saves a second climb.
        const Frame f = parentFrame(own);
        moveInFrame(*this, placeIn(target, f).pivot, f);
        return;
    }
    SetScreenPosition(target.ScreenPosition());
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Vector2 d = screen - screenPivot_;
    // An axis scaled to zero cannot be inverted and gives 0.
    return {screenScale_.x != 0 ? d.x / screenScale_.x : 0, screenScale_.y != 0 ? d.y / screenScale_.y : 0};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return screenPivot_ + mul(local, screenScale_); }

} // namespace engine
