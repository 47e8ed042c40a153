// An incident point's map marker: a button kept over the point that opens the dispatch panel.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace prison {

class EvtContr;

// On the root of "Prefabs/MoveUI/EvtClick" with its rectangle and button. At every physics step,
// while `go` is set, the marker's anchored position puts it on the point's screen position (main
// camera). Headless and window runs draw the UI as an overlay canvas, so `cameraUI` and `canvas`
// are found as the design has them but the conversion needs neither.
class TwMoveUI : public engine::Component {
public:
    engine::Ref<engine::Transform> go; // the point's "MoveUIPos"
    engine::Ref<engine::RectTransform> pos;
    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::Button> btn;
    engine::Ref<EvtContr> ec;

    void Awake() override;
    void FixedUpdate() override;
    void SetEc(EvtContr* e);
    // Nothing unless ec is set and clickable; then the dispatch panel (and, during the incident
    // tutorial, the overlay's step 7).
    void DoClick();
};

} // namespace prison
