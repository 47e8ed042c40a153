// Renderers and 3D texts hold only what they were told; their out-of-line destructors anchor them in the library.
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"

namespace engine {

Renderer::~Renderer() = default;
TextMesh::~TextMesh() = default;

} // namespace engine
