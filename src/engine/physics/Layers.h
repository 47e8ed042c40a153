// Object layers by number and name, and the masks of layers that ray casts test.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Every object sits on one layer, 0 to 31 (GameObject::layer, 0 unless set). Two layers are
// named: "Default" (0) and "IgnoreRaycast" (2), the layer of sensing triggers that taps must
// not hit. Templates give a node's layer as a number or one of these names.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Count = 32;

    // -1 for a name that is not a layer's.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name or out of range.
    static std::string_view LayerToName(int layer);

    // 0 for a layer out of range.
    static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
    static constexpr uint32_t All = ~0u;
    // What a ray cast tests unless told otherwise: every layer but IgnoreRaycast.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
};

} // namespace engine
