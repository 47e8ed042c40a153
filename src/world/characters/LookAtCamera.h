// A prop that turns to face the main camera every frame.
#pragma once

#include "engine/Component.h"

namespace prison {

class LookAtCamera : public engine::Component {
public:
    void Update() override;
};

} // namespace prison
