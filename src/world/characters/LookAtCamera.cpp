// A prop turned to the main camera every frame.
#include "world/characters/LookAtCamera.h"

#include "engine/Transform.h"
#include "engine/presentation/Camera.h"

namespace prison {

void LookAtCamera::Update() {
    if (engine::Camera* cam = engine::Camera::main()) transform()->LookAt(cam->transform()->position());
}

} // namespace prison
