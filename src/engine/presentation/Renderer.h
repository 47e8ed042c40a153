// Renderer stand-in: visibility, shadow casting and the material's main texture, as last told.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

// A material as far as the game changes it: the name or resource path of its main texture.
struct Material {
    std::string mainTexture;
};

// Template type "Renderer":
//   visible     bool (default true): the component's enabled flag, as on the platform
//   castShadows bool (default true)
//   mainTexture the material's main texture (default "")
//   skinned     bool (default false): a skinned mesh (a character's body) rather than a plain mesh
//
// Nothing is drawn headless; a window front end reads these.
class Renderer : public Component {
public:
    bool castShadows = true;
    bool skinned = false;
    Material material;

    bool visible() const { return enabled(); }
    void setVisible(bool visible) { setEnabled(visible); }
    ~Renderer() override;
};

} // namespace engine
