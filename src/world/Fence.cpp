// The fence marker as templates name it.
#include "world/Fence.h"

#include "engine/Template.h"

namespace prison {

Fence::~Fence() = default;

ENGINE_COMPONENT_TYPE(Fence, "Fence", nullptr);

} // namespace prison
