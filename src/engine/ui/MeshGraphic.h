// A UI graphic that draws its own list of triangles, in one colour, in its local space.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Vertices in the graphic's local space (origin at its pivot, its own units) and triangles as
// index triples into them.
struct UiMesh {
    std::vector<Vector2> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVert(Vector2 v) { vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// The mesh is built again, by OnPopulateMesh, the first time it is asked for after the graphic
// was marked dirty (SetAllDirty) or its rectangle changed size, and at least once; otherwise it
// builds nothing.
// The frame's LateUpdate asks for it, so headless runs build (and count) what a renderer would
// draw; the window and offscreen renderers draw the triangles in the graphic's colour.
class MeshGraphic : public Graphic {
public:
    const UiMesh& mesh();
    // How many times the mesh has been built.
    int meshBuilds() const { return builds_; }
    // The graphic's own rectangle in its local space: lower-left corner and size.
    Vector2 localMin() const;
    Vector2 localSize() const;

    void LateUpdate() override { mesh(); }

protected:
    // Fills `mesh` (handed over empty). By default the whole rectangle as one quad.
    virtual void OnPopulateMesh(UiMesh& mesh);

private:
    UiMesh mesh_;
    int builtAt_ = -1; // dirtyCount() at the last build
    Vector2 builtSize_;
    int builds_ = 0;
};

} // namespace engine
