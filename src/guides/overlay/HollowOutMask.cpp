// The shade with a hole: measuring the target, the frame's eight triangles, the hit filter.
#include "guides/overlay/HollowOutMask.h"

#include <array>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/TemplateProperties.h"
#include "engine/ui/RectTransform.h"

namespace prison {
namespace {

bool same(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(engine::Vector2 a, engine::Vector2 b) { return engine::SameBits(a, b); }

} // namespace

void HollowOutMask::ReadTemplateProperties(HollowOutMask& m, const nlohmann::json& p,
                                           const engine::TemplateContext& ctx) {
    engine::ReadProperty(p, "color", m.color);
    if (auto it = p.find("alpha"); it != p.end()) m.color.a = it->get<float>();
    engine::ReadProperty(p, "raycastTarget", m.raycastTarget);
    engine::ReadNodeRef(p, "_target", ctx, m._target);
}

void HollowOutMask::Awake() { _cacheTrans = engine::Ref<engine::RectTransform>(rectTransform()); }

void HollowOutMask::LateUpdate() {
    _canRefresh = true;
    _RefreshView();
    MeshGraphic::LateUpdate();
}

void HollowOutMask::SetTarget(engine::RectTransform* target) {
    _target = engine::Ref<engine::RectTransform>(target);
    _canRefresh = true;
    _RefreshView();
}

void HollowOutMask::_RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::RectTransform* own = _cacheTrans.get();
    engine::RectTransform* target = _target.get();
    if (!target || !own) {
        // The plain shade's quad is its own rectangle: the mesh follows a new size by itself, so only a
        // new pivot (or the hole going) needs a mark.
        const engine::Vector2 pivot = own ? own->pivot() : engine::Vector2{};
        const bool repivoted = !plainShade_ || !same(pivot, plainPivot_);
        plainShade_ = true;
        plainPivot_ = pivot;
        if (same(_targetMin, {}) && same(_targetMax, {})) {
            if (repivoted) SetAllDirty();
        } else {
            _SetTarget({}, {});
        }
        return;
    }
    plainShade_ = false;
    // Both rectangles worked out now, so that a target moved by this frame's animations counts.
    const engine::Rect mine = own->ComputeScreenRect();
    const engine::Rect theirs = target->ComputeScreenRect();
    const engine::Vector2 size = localSize();
    const engine::Vector2 scale{size.x != 0 ? mine.width / size.x : 1, size.y != 0 ? mine.height / size.y : 1};
    const engine::Vector2 pivot{mine.x + own->pivot().x * mine.width, mine.y + own->pivot().y * mine.height};
    auto local = [&](engine::Vector2 screen) {
        return engine::Vector3{scale.x != 0 ? (screen.x - pivot.x) / scale.x : 0,
                               scale.y != 0 ? (screen.y - pivot.y) / scale.y : 0, 0};
    };
    _SetTarget(local(theirs.min()), local(theirs.max()));
}

void HollowOutMask::_SetTarget(engine::Vector3 tarMin, engine::Vector3 tarMax) {
    if (same(tarMin, _targetMin) && same(tarMax, _targetMax)) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    SetAllDirty();
}

void HollowOutMask::OnPopulateMesh(engine::UiMesh& m) {
    // No target, or one without area (a step that opens nothing): a plain shade. A frame around a point
    // would be triangles that meet in it, which the renderer may leave out.
    if (_targetMin.x >= _targetMax.x || _targetMin.y >= _targetMax.y) {
        MeshGraphic::OnPopulateMesh(m);
        return;
    }
    const engine::Vector2 lo = localMin();
    const engine::Vector2 hi = lo + localSize();
    m.AddVert({lo.x, hi.y});                 // 0 outer top-left
    m.AddVert({hi.x, hi.y});                 // 1 outer top-right
    m.AddVert({hi.x, lo.y});                 // 2 outer bottom-right
    m.AddVert({lo.x, lo.y});                 // 3 outer bottom-left
    m.AddVert({_targetMin.x, _targetMax.y}); // 4 inner top-left
    m.AddVert({_targetMax.x, _targetMax.y}); // 5 inner top-right
    m.AddVert({_targetMax.x, _targetMin.y}); // 6 inner bottom-right
    m.AddVert({_targetMin.x, _targetMin.y}); // 7 inner bottom-left
    for (const auto& t :
         {std::array<int, 3>{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6}, {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}})
        m.AddTriangle(t[0], t[1], t[2]);
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    const engine::RectTransform* target = _target.get();
    if (!target) return true;
    return !target->ComputeScreenRect().Contains(screenPoint);
}

} // namespace prison
