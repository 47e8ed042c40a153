// An incident point's controller: starts, counts down, resolves or expires the incident placed there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/TwEvtSave.h"
#include "incidents/model/TwTables.h"

namespace prison {

class EvtAniContr;
class SpecPG;
class TwTaskPanel;

// On each scene point "NewEvtAni_<id>" with the point's EvtAniContr, its child "MoveUIPos" (the
// marker's anchor) and its alarm effect, the child "effect1111" (hidden at creation).
// A point is free (curTw None) until Init and StartEvt (or ResInit and ResStartEvt) place an
// incident; DoEvent (won by a fight) and Stop (ran out) free it again.
class EvtContr : public engine::Component {
public:
    engine::Ref<EvtAniContr> evtAni;
    engine::Ref<engine::Transform> MoveUIPos;
    engine::Ref<engine::GameObject> effect1111;
    engine::Ref<engine::Button> evtBtn; // the marker's button (set by NewEventPoint)
    engine::Ref<EvtContr> curContr;
    int typeId = 0;
    TwEvtType curTw = TwEvtType::None;
    int curTrid = 0;
    int curTimeId = 0;
    std::shared_ptr<ReTimer> curTimer;
    TwEvtSave curTwEvtSave;
    int needAtk = 0;
    bool isCanClick = false;
    bool isPaiQian = false;
    bool isOpenUI = false;
    int totalSpecPG = 0;
    std::vector<engine::Ref<SpecPG>> go2Lst;
    engine::Ref<TwTaskPanel> twTaskPanel; // the incident list, looked up at the first row
    engine::Ref<engine::GameObject> taskPanelCell;
    engine::Ref<engine::GameObject> jingbao;
    std::function<void()> guiAction;

    void Awake() override;

    // curContr (if unset), jingbao (if unset), typeId and curTw, and curTrid from the name.
    void Init(EvtContr* contr, TwEvtType tw);
    void ResInit(EvtContr* contr, TwEvtType tw) { Init(contr, tw); }
    // A new incident: a 10-minute countdown (paused during the incident tutorial), its record.
    void StartEvt();
    // A saved incident with `time` ms left: never paused, no tutorial step.
    void ResStartEvt(float time);
    // The dispatch panel with (curTimer, typeId, curTrid, needAtk).
    void OpenHeroPanel();
    // The power a new incident requires: 44 without a spawned guard.
    int GetAtkVal();
    void SetEffect(bool on);
    void SetPaiQian(bool on) { isPaiQian = on; }
    void SetAni(int id);
    void ResetAni();
    void DoGui();
    // Resolved by a fight.
    virtual void DoEvent();
    // Ran out (the countdown's callback).
    virtual void Stop();
    // A dispatched guard arrived; the last of them opens the fight.
    void AddSpecPG(SpecPG* p);

private:
    void start(float ms, bool fresh);
    void dropRow();
    TwTaskPanel* taskPanel();
};

} // namespace prison
