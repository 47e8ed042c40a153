// Billboard towards the main camera.
#include "ui/controls/LookCamera.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"

namespace prison {

// Without a main camera the reference is empty and Update leaves the rotation alone. A camera that
// appears later is picked up at the next enabling.
void LookCamera::OnEnable() {
    engine::Camera* main = engine::Camera::main();
    cam = engine::Ref<engine::Transform>(main ? main->transform() : nullptr);
}

void LookCamera::Update() {
    if (engine::Transform* target = cam.get()) transform()->LookAt(target->position());
}

} // namespace prison
