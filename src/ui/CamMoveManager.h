// Scripted camera moves: glide the main camera to centre a target at a fixed height, run actions at the end, follow.
#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

// Component singleton on the persistent object "NewTool" (CamMoveManager::Instance()). During a
// move or a follow it sets CameraCtrl::isAutoMove (the controller takes no touches and leaves
// the camera alone) and shows the incident framework's overlay CamMove over the screen.
class CamMoveManager : public ToolsDoSingle<CamMoveManager> {
public:
    static constexpr float kHeight = 122.4f; // every glide ends at this camera height
    static constexpr float kVenBoxSeconds = 0.5f;
    static constexpr float kEvtSeconds = 1.0f;

    engine::Ref<engine::Transform> camMain;
    engine::Ref<engine::Camera> curcamera;
    engine::Ref<engine::GameObject> canvas, mid;
    std::vector<std::function<void()>> onMoveEnd; // run once, in order, when the move ends
    bool isMove = false;
    bool isFollow = false;
    engine::Ref<engine::Transform> followTar;
    engine::Vector3 dir;

    // Nothing: the loading scene calls it so that the service exists.
    void Init() {}
    // Takes the main camera, "Canvas" and its child "mid" of the current scene.
    void SetCam();
    // Glides so that target comes to the screen centre: 0.5 s and 1 s.
    CamMoveManager* Move2VenBox(engine::Transform* target) { return Move(target, kVenBoxSeconds); }
    CamMoveManager* Move2Evt(engine::Transform* target) { return Move(target, kEvtSeconds); }
    // Adds an action to run when the current move ends (none adds nothing).
    CamMoveManager* RegisterAction(std::function<void()> action);
    void StartFllow(engine::Transform* target);
    void StopFllow();

    // The camera position that puts target where the screen centre is now, slid along the
    // camera's forward direction to height kHeight.
    engine::Vector3 Destination(engine::Vector3 target) const;

    void Update() override;

private:
    CamMoveManager* Move(engine::Transform* target, float seconds);
    engine::Routine watchEnd();
};

} // namespace prison
