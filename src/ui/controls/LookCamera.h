// Turns its object to face the main camera every frame (labels and icons over the prison).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace prison {

class LookCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> cam; // taken each time the object is enabled

    void OnEnable() override;
    void Update() override;
};

} // namespace prison
