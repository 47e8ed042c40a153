// The named layers.
#include "engine/physics/Layers.h"

namespace engine {

// Translates between the named layers and their numbers; names must match exactly, case included,
// and unknown input gives -1 or an empty view.
int Layers::NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "IgnoreRaycast") return IgnoreRaycast;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    switch (layer) {
    case Default: return "Default";
    case IgnoreRaycast: return "IgnoreRaycast";
    default: return {};
    }
}

} // namespace engine
