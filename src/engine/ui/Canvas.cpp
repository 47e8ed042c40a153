// Canvas registry and the layout pass: controllers deepest first, then rectangles and draw lists.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiState.h"

namespace engine {
namespace {

struct Frame {
    Vector2 pivot, size, pivotNorm, scale;
};

int depthOf(const GameObject* g) {
    int d = 0;
    for (; g; g = g->parent()) ++d;
    return d;
}

// Whether a component type is a Graphic, asked once per type: a cast per component and frame
// would cost more than the rest of the pass.
Graphic* asGraphic(Component* c, const std::type_info* type) {
    struct Known {
        const std::type_info* type;
        bool graphic;
    };
    static std::vector<Known> known;
    for (const Known& k : known)
        if (k.type == type) return k.graphic ? static_cast<Graphic*>(c) : nullptr;
    Graphic* g = dynamic_cast<Graphic*>(c);
    // Graphic sits on the single line of bases from Component, so the static cast above is exact.
    known.push_back({type, g != nullptr && static_cast<Component*>(g) == c});
    return known.back().graphic ? g : nullptr;
}

// Numbers the full passes of the process (0: none), so a node knows whether the last one placed it.
uint64_t fullPasses = 0;

} // namespace

namespace detail {

// One pre-order walk over a subtree: places every active node and lists the graphics in draw
// order. A recording walk also keeps on each rectangle where its subtree's entries start, how many
// there are and what it was handed, so that a later walk of that subtree alone can put the same
// entries in the same places.
struct LayoutPass {
    std::vector<Canvas::DrawEntry>& out;
    Canvas* canvas = nullptr; // null: nothing recorded
    uint32_t base = 0;        // the draw list index of out's first entry

    void placeTree(GameObject* g, const Frame& frame, bool blocked);

    // The rectangles whose transforms moved join the changed list.
    static void noteMoves();
    // The full pass's bookkeeping: nodes moved or edited before it are placed by it.
    static void forgetChanges();
    // The frame's pass when only rectangles were edited or moved since the last full pass.
    static bool placeChanged();
    static bool editReachesController();

    // The canvas's scale factor and its whole-screen frame on a screen of that size in pixels: a
    // step that reads the screen once hands it on.
    static float scaleOn(const Canvas& canvas, Vector2 screen);
    static Frame rootFrame(const Canvas& canvas, Vector2 screen) {
        const float f = scaleOn(canvas, screen);
        return {screen * 0.5f, screen * (1.0f / f), {0.5f, 0.5f}, {f, f}};
    }
};

float LayoutPass::scaleOn(const Canvas& canvas, Vector2 screen) {
    if (canvas.scaleFactor_ > 0) return canvas.scaleFactor_;
    const float w = canvas.referenceResolution.x > 0 ? screen.x / canvas.referenceResolution.x : 1.0f;
    return w > 0 ? w : 1.0f;
}

void LayoutPass::placeTree(GameObject* g, const Frame& frame, bool blocked) {
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    for (const auto& cp : g->components()) {
        Component* c = cp.get();
        if (c->isDestroyPending()) continue;
        // The three final types by the address of their type record (one program, one record per
        // type): comparing type_info objects compares their names, which costs more here.
        const std::type_info* type = &typeid(*c);
        if (type == &typeid(Transform)) continue;
        if (type == &typeid(RectTransform)) {
            rt = static_cast<RectTransform*>(c);
        } else if (type == &typeid(CanvasGroup)) {
            group = static_cast<CanvasGroup*>(c);
        } else if (!graphic) {
            graphic = asGraphic(c, type);
        }
    }
    Frame here = frame;
    if (rt) {
        if (canvas) {
            rt->placedIn_ = canvas;
            rt->placedPass_ = fullPasses;
            rt->drawBegin_ = base + static_cast<uint32_t>(out.size());
            rt->blockedIn_ = blocked;
        }
        rt->place(frame.pivot, frame.size, frame.pivotNorm, frame.scale);
        here = {rt->screenPivot(), rt->placedSize(), rt->pivot(), rt->screenScale()};
    }
    if (group && group->enabled()) {
        if (group->ignoreParentGroups()) blocked = false;
        if (!group->blocksRaycasts()) blocked = true;
    }
    if (graphic && graphic->enabled())
        out.push_back({graphic,
                       rt ? rt->screenRect()
                          : Rect{frame.pivot.x - frame.pivotNorm.x * frame.size.x * frame.scale.x,
                                 frame.pivot.y - frame.pivotNorm.y * frame.size.y * frame.scale.y,
                                 frame.size.x * frame.scale.x, frame.size.y * frame.scale.y},
                       blocked});
    for (GameObject* child : g->children())
        if (child->activeSelf() && !child->isDestroyPending()) placeTree(child, here, blocked);
    if (rt && canvas) rt->drawCount_ = base + static_cast<uint32_t>(out.size()) - rt->drawBegin_;
}

void LayoutPass::noteMoves() {
    TransformStore::TakeMoved(RectTransform::kLayoutMovedBit, [](uint32_t slot) {
        if (RectTransform* r = RectTransform::following(slot); r && !r->moved_) {
            if (!r->edited_) RectTransform::changedList().push_back(r);
            r->moved_ = true;
        }
    });
}

void LayoutPass::forgetChanges() {
    TransformStore::TakeMoved(RectTransform::kLayoutMovedBit, [](uint32_t) {});
    for (RectTransform* r : RectTransform::changedList()) r->edited_ = r->moved_ = false;
    RectTransform::changedList().clear();
}

// A layout controller reads the rectangles of its own node, of its children (their sizes and
// pivots) and of its node's parents (its size): an edit there may change what it sets, and the
// controllers run only in the full pass. Moves never reach them.
bool LayoutPass::editReachesController() {
    const auto& list = uiState().controllers;
    if (list.empty()) return false;
    for (const RectTransform* r : RectTransform::changedList()) {
        if (!r->edited_) continue;
        const GameObject* node = r->gameObject();
        if (!node) continue;
        for (const auto& ref : list) {
            const LayoutController* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            const GameObject* at = c->gameObject();
            if (at == node->parent()) return true;
            for (; at; at = at->parent())
                if (at == node) return true;
        }
    }
    return false;
}

bool LayoutPass::placeChanged() {
    auto& list = RectTransform::changedList();
    static std::vector<Canvas::DrawEntry> scratch;
    bool same = true;
    const Vector2 screen = list.empty() ? Vector2{} : Canvas::screenSize();
    for (RectTransform* r : list) {
        if (!same) break;
        // Placed by the last full pass or not shown at all (the tree has not changed since).
        if (r->placedPass_ != fullPasses || !r->placedIn_) continue;
        const GameObject* stop = r->placedIn_->gameObject();
        Frame frame = rootFrame(*r->placedIn_, screen);
        bool framed = false, covered = false;
        const GameObject* at = r->gameObject()->parent();
        for (; at && at != stop && !covered; at = at->parent()) {
            const RectTransform* above = RectTransform::Of(at);
            if (!above) continue;
            covered = (above->edited_ || above->moved_) && above->placedPass_ == fullPasses;
            if (!framed) frame = {above->screenPivot(), above->placedSize(), above->pivot(), above->screenScale()};
            framed = true;
        }
        if (covered) continue; // placed again with the node above
        if (at != stop) {
            same = false;
            break;
        }
        scratch.clear();
        LayoutPass{scratch, r->placedIn_, r->drawBegin_}.placeTree(r->gameObject(), frame, r->blockedIn_);
        auto& drawn = r->placedIn_->drawList_;
        if (scratch.size() != r->drawCount_ || r->drawBegin_ + scratch.size() > drawn.size()) {
            same = false;
            break;
        }
        std::copy(scratch.begin(), scratch.end(), drawn.begin() + r->drawBegin_);
    }
    for (RectTransform* r : list) r->edited_ = r->moved_ = false;
    list.clear();
    return same;
}

} // namespace detail

namespace {

void runControllers(GameObject* under) {
    auto& list = detail::uiState().controllers;
    std::erase_if(list, [](const Ref<LayoutController>& r) { return !r; });
    std::vector<std::pair<int, LayoutController*>> active;
    for (const auto& r : list) {
        LayoutController* c = r.get();
        if (!c->isActiveAndEnabled()) continue;
        if (under) {
            bool inside = false;
            for (const GameObject* g = c->gameObject(); g && !inside; g = g->parent()) inside = g == under;
            if (!inside) continue;
        }
        active.push_back({depthOf(c->gameObject()), c});
    }
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, c] : active) c->SetLayout();
}

} // namespace

float Canvas::scaleFactor() const { return detail::LayoutPass::scaleOn(*this, screenSize()); }

Vector2 Canvas::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Canvas::Awake() {
    detail::uiState().canvases.push_back(Ref<Canvas>(this));
    detail::uiState().stale = true;
}

Canvas::~Canvas() { markStale(); }

namespace {
// A plain counter: graphics may go at any time, even while the process ends.
unsigned long long destroyedSinceStart = 0;
unsigned long long destroyedAtLastPass = ~0ull;
} // namespace

bool Canvas::stale() { return destroyedSinceStart != destroyedAtLastPass || detail::uiState().stale; }
void Canvas::markStale() { ++destroyedSinceStart; }

std::vector<Canvas*> Canvas::Ordered() {
    auto& list = detail::uiState().canvases;
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (const auto& r : list) {
        Canvas* c = r.get();
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        for (const GameObject* g = c->gameObject()->parent(); g && !nested; g = g->parent())
            nested = g->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::rebuild() {
    drawList_.clear();
    const Frame root = detail::LayoutPass::rootFrame(*this, screenSize());
    detail::LayoutPass pass{drawList_, this, 0};
    for (GameObject* child : gameObject()->children())
        if (child->activeSelf() && !child->isDestroyPending()) pass.placeTree(child, root, false);
}

void Canvas::RebuildAll() {
    detail::LayoutPass::forgetChanges();
    ++fullPasses;
    runControllers(nullptr);
    auto& s = detail::uiState();
    s.ordered = Ordered();
    for (Canvas* c : s.ordered) c->rebuild();
    s.stale = false;
    destroyedAtLastPass = destroyedSinceStart;
    s.inputChanges = Component::layoutInputChanges();
    layoutInputs(s.inputs);
}

// Everything the full pass reads besides the rectangles' geometry and their transforms: the
// screen, each canvas (its settings and the version of its tree), each layout controller (its
// settings and its node's tree).
void Canvas::layoutInputs(std::vector<uint64_t>& key) {
    auto& s = detail::uiState();
    key.clear();
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<uint64_t>(u);
    };
    const int width = Screen::width(), height = Screen::height();
    key.push_back(static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height));
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)}; // as screenSize()
    for (const auto& r : s.canvases) {
        const Canvas* c = r.get();
        key.push_back(reinterpret_cast<uintptr_t>(c));
        if (!c) continue;
        key.push_back(c->isActiveAndEnabled() | bits(detail::LayoutPass::scaleOn(*c, screen)) << 1);
        key.push_back(static_cast<uint32_t>(c->sortingOrder));
        key.push_back(c->gameObject()->subtreeVersion());
    }
    for (const auto& r : s.controllers) {
        const LayoutController* c = r.get();
        key.push_back(reinterpret_cast<uintptr_t>(c));
        if (!c) continue;
        key.push_back(c->isActiveAndEnabled());
        key.push_back(c->gameObject()->subtreeVersion());
        c->AppendSettings(key);
    }
}

void Canvas::Refresh() {
    auto& s = detail::uiState();
    detail::LayoutPass::noteMoves();
    bool full =
        stale() || s.inputChanges != Component::layoutInputChanges() || detail::LayoutPass::editReachesController();
    if (!full) {
        static std::vector<uint64_t> now;
        layoutInputs(now);
        full = now != s.inputs;
    }
    if (full || !detail::LayoutPass::placeChanged()) RebuildAll();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    runControllers(root->gameObject());
    // The rectangles of the subtree, placed from the parent's current geometry.
    GameObject* g = root->gameObject();
    std::vector<Canvas::DrawEntry> scratch;
    Frame frame;
    RectTransform::ParentFrame(g, frame.pivot, frame.size, frame.pivotNorm, frame.scale);
    detail::LayoutPass{scratch}.placeTree(g, frame, false);
    Canvas::markStale(); // the draw lists are rebuilt before the next hit test
}

} // namespace engine
