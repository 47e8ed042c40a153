// A 3D text that shows during the second half of every second.
#pragma once

#include "engine/Component.h"
#include "engine/presentation/Renderer.h"

namespace prison {

class TextFlicker : public engine::Component {
public:
    float timer = 0.0f;
    engine::Ref<engine::Renderer> render;

    void Start() override;
    void Update() override;
};

} // namespace prison
