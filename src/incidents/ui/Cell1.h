// One row of the pending-incident list: the incident, its place, the power it needs, its time left and a go-to.
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/TwEvtSave.h"

namespace prison {

class EvtContr;
struct EvtCell;

// Template "Prefabs/MoveUI/TaskCell": "t1_tt" (incident name), "t2_tt" (place), "t3_tt" (power needed),
// "t4_tt" (time left, "hh:mm:ss"), the go-to buttons "go2_btn" and "zbgo2_btn", the picture "ima_img"
// and the labels "Text1_tt", "Text2_tt".
class Cell1 : public engine::Component {
public:
    engine::Ref<engine::Text> t1, t2, t3, t4;
    engine::Ref<engine::Button> go2, zbgo2;
    engine::Ref<engine::Image> ima;
    std::shared_ptr<ReTimer> curtimer;
    const EvtCell* eCell = nullptr;
    TwEvtSave twEvtSave;
    int objId = 0;
    engine::Ref<EvtContr> ec;
    engine::Ref<engine::Transform> tar;
    int Atk = 0;

    void Awake() override;
    // The row of an incident: its table row, its point and both go-to buttons.
    void Init(const std::shared_ptr<ReTimer>& timer, const TwEvtSave& save, int atk);
    // Labels, name, place, picture and power.
    void Fill();
    void Update() override;
    // Locks camera touch, parks the list and flies the camera to the incident (1 s); at the end, during
    // the incident tutorial, the overlay's step 3 (no guard in the prison yet) or 6 and the HUD's guard
    // button; then camera touch comes back.
    void Go2();
    // One more action on both go-to buttons (the tutorial closes its overlay with it).
    void AddClick(const std::function<void()>& action);

    // Element (pointId mod 10) of the "|"-separated list; "" when the list is shorter.
    static std::string PlaceName(const std::string& list, int pointId);

private:
    bool bound_ = false;
};

} // namespace prison
