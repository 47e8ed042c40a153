// The pending-incident list: one row per incident waiting for an answer, with a count line.
#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/TwEvtSave.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

// Template "Prefabs/MoveUI/TaskPanel": "CloseButton_btn", "Content_Ct" (the rows), "Text1_tt" (the count
// line), "Text2_tt" (a fixed label). Preloaded hidden when the incident mode starts; rows are added by the
// incident points while it is parked, and each point destroys its own row when its incident ends.
class TwTaskPanel : public NewUIBase {
public:
    static constexpr int kMaxRows = 6; // the largest pending limit of the scheduler
    int count = 0;                     // rows shown
    int id = 0;                        // not used

    void Init() override;
    void OnStart() override;
    // During the incident tutorial the overlay's step 2 comes up.
    void Show() override;

    // A row for a started incident under "Content_Ct"; its object (nullptr without the row template).
    engine::GameObject* LoadCell(const TwEvtSave& tw, const std::shared_ptr<ReTimer>& re, int atk);
    // A row is about to go: the count drops, and the HUD alarm hides with the last row.
    void CheckEvtisEmpty();
    // The close button: the list is parked.
    void ClosePanel();

    // Two tabs and "Tw_TaskPanel_t1" with every "$" replaced by the digit of `count`.
    static std::string CountLine(int count);

private:
    void redrawCount();
    engine::GameObject* content() const;
    bool bound_ = false;
};

} // namespace prison
