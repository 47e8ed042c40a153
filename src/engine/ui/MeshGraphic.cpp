// The triangle-list graphic: its mesh is made again only after a dirty mark.
#include "engine/ui/MeshGraphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a triangle list and rebuilds it only when the dirty count or the local size differs from
// the last build, so a subclass whose own fields shape the mesh must call SetAllDirty when they
// change.
const UiMesh& MeshGraphic::mesh() {
    const Vector2 size = localSize();
    if (builtAt_ != dirtyCount() || size.x != builtSize_.x || size.y != builtSize_.y) {
        // Noted before OnPopulateMesh runs, so a dirty mark made during the build causes another
        // one at the next call.
        builtAt_ = dirtyCount();
        builtSize_ = size;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        ++builds_;
    }
    return mesh_;
}

Vector2 MeshGraphic::localSize() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Vector2 placed = rt->placedSize();
    // Zero on both axes counts as not yet placed; size() then works it out from the parents.
    return placed.x != 0 || placed.y != 0 ? placed : rt->size();
}

Vector2 MeshGraphic::localMin() const {
    const RectTransform* rt = rectTransform();
    const Vector2 size = localSize();
    if (!rt) return {};
    return {-rt->pivot().x * size.x, -rt->pivot().y * size.y};
}

void MeshGraphic::OnPopulateMesh(UiMesh& m) {
    const Vector2 lo = localMin();
    const Vector2 hi = lo + localSize();
    m.AddVert({lo.x, hi.y});
    m.AddVert({hi.x, hi.y});
    m.AddVert({hi.x, lo.y});
    m.AddVert({lo.x, lo.y});
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(2, 3, 0);
}

} // namespace engine
