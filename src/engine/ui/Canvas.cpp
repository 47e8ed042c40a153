// Canvas registry and the layout pass: controllers deepest first, then rectangles and draw lists.
#include "engine/ui/Canvas.h"

#include <algorithm>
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

// One pre-order walk: places every active node and lists the graphics in draw order.
void placeTree(GameObject* g, const Frame& frame, bool blocked, std::vector<Canvas::DrawEntry>& out) {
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
        rt->place(frame.pivot, frame.size, frame.pivotNorm, frame.scale);
        here = {rt->screenPivot(), rt->placedSize(), rt->pivot, rt->screenScale()};
    }
    if (group && group->enabled()) {
        if (group->ignoreParentGroups) blocked = false;
        if (!group->blocksRaycasts) blocked = true;
    }
    if (graphic && graphic->enabled())
        out.push_back({graphic,
                       rt ? rt->screenRect()
                          : Rect{frame.pivot.x - frame.pivotNorm.x * frame.size.x * frame.scale.x,
                                 frame.pivot.y - frame.pivotNorm.y * frame.size.y * frame.scale.y,
                                 frame.size.x * frame.scale.x, frame.size.y * frame.scale.y},
                       blocked});
    for (GameObject* child : g->children())
        if (child->activeSelf() && !child->isDestroyPending()) placeTree(child, here, blocked, out);
}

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

float Canvas::scaleFactor() const {
    if (scaleFactor_ > 0) return scaleFactor_;
    const float w = referenceResolution.x > 0 ? screenSize().x / referenceResolution.x : 1.0f;
    return w > 0 ? w : 1.0f;
}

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
    const Vector2 screen = screenSize();
    const float f = scaleFactor();
    const Frame root{screen * 0.5f, screen * (1.0f / f), {0.5f, 0.5f}, {f, f}};
    GameObject* g = gameObject();
    for (GameObject* child : g->children())
        if (child->activeSelf() && !child->isDestroyPending()) placeTree(child, root, false, drawList_);
}

void Canvas::RebuildAll() {
    runControllers(nullptr);
    auto& s = detail::uiState();
    s.ordered = Ordered();
    for (Canvas* c : s.ordered) c->rebuild();
    s.stale = false;
    destroyedAtLastPass = destroyedSinceStart;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    runControllers(root->gameObject());
    // The rectangles of the subtree, placed from the parent's current geometry.
    GameObject* g = root->gameObject();
    std::vector<Canvas::DrawEntry> scratch;
    Frame frame;
    RectTransform::ParentFrame(g, frame.pivot, frame.size, frame.pivotNorm, frame.scale);
    placeTree(g, frame, false, scratch);
    Canvas::markStale(); // the draw lists are rebuilt before the next hit test
}

} // namespace engine
