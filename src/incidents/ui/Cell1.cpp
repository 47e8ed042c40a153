// A pending incident's row: filled from its saved entry, counting down, and flying the camera to its point.
#include "incidents/ui/Cell1.h"

#include <cmath>
#include <string>

#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/ui/NewUIBase.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/CamMoveManager.h"
#include "ui/MainPanel.h"
#include "world/characters/SqpathManager.h"

namespace prison {

using incidents::ComponentBelow;

// Fills one row of the pending-incident list and takes the player to the incident's place. Init
// must come first: it stores the timer, the saved entry and the point that Fill, Update and Go2
// read. Update then rewrites the time left on each frame, and both go-to buttons lead to Go2,
// which closes the list and moves the camera.
void Cell1::Awake() {
    engine::GameObject* root = gameObject();
    t1 = ComponentBelow<engine::Text>(root, "t1_tt");
    t2 = ComponentBelow<engine::Text>(root, "t2_tt");
    t3 = ComponentBelow<engine::Text>(root, "t3_tt");
    t4 = ComponentBelow<engine::Text>(root, "t4_tt");
    go2 = ComponentBelow<engine::Button>(root, "go2_btn");
    zbgo2 = ComponentBelow<engine::Button>(root, "zbgo2_btn");
    ima = ComponentBelow<engine::Image>(root, "ima_img");
}

void Cell1::Init(const std::shared_ptr<ReTimer>& timer, const TwEvtSave& save, int atk) {
    curtimer = timer;
    twEvtSave = save;
    Atk = atk;
    eCell = TwDataMgr::Inse()->FindEvtCell(save.evtId);
    objId = save.TranformId;
    // The point can be missing, in which case ec and tar stay null and Go2 skips the flight.
    EvtContr* point = NewEventPoint::Inse()->GetEvtContrById(objId);
    ec = engine::Ref<EvtContr>(point);
    tar = engine::Ref<engine::Transform>(point ? point->transform() : nullptr);
    // A row may be given another incident by a second Init. The fields above are replaced, but the
    // click action is added once, or one tap would start several flights.
    if (bound_) return;
    bound_ = true;
    AddClick([self = engine::Ref<Cell1>(this)] {
        if (Cell1* c = self.get()) c->Go2();
    });
}

void Cell1::AddClick(const std::function<void()>& action) {
    for (engine::Button* b : {go2.get(), zbgo2.get()})
        if (b) b->AddListener(action);
}

std::string Cell1::PlaceName(const std::string& list, int pointId) {
    // The last digit of the point id is the index from zero: with "A|B|C", id 12 gives index 2 and
    // so "C", while id 13 asks for index 3 and gives an empty string. A negative remainder matches
    // no index and also ends empty.
    const int wanted = pointId % 10;
    int index = 0;
    size_t from = 0;
    while (true) {
        const size_t bar = list.find('|', from);
        if (index == wanted) return list.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (bar == std::string::npos) return {};
        from = bar + 1;
        ++index;
    }
}

void Cell1::Fill() {
    if (auto* l = incidents::ComponentBelow<engine::Text>(gameObject(), "Text1_tt").get())
        l->setText(NewUIBase::GetStr("Tw_TaskCell_t1"));
    if (auto* l = incidents::ComponentBelow<engine::Text>(gameObject(), "Text2_tt").get())
        l->setText(NewUIBase::GetStr("Tw_TaskCell_t2"));
    const std::string id = std::to_string(twEvtSave.evtId);
    if (engine::Text* t = t1.get()) t->setText(NewUIBase::GetStr("Tw_TaskCell_evt" + id));
    if (engine::Text* t = t2.get()) t->setText(PlaceName(NewUIBase::GetStr("Tw_CellEvtId" + id), objId));
    if (engine::Image* i = ima.get(); i && eCell)
        if (auto sp = NewUIManger::Instance()->LoadImage("EvtDes", std::to_string(eCell->EventTyp))) i->SetSprite(sp);
    if (engine::Text* t = t3.get()) t->setText(std::to_string(Atk));
    // Writes the time left straight away, so the row does not show the template's text until the
    // next frame.
    Update();
}

void Cell1::Update() {
    if (!curtimer) return;
    // Rounds down to whole seconds before formatting: 61500 ms is passed on as 61.
    if (engine::Text* t = t4.get())
        t->setText(NewUIManger::TimeFormat(static_cast<int64_t>(std::floor(curtimer->leftTime / 1000.0))));
}

void Cell1::Go2() {
    // Locks touch for the whole flight. Each path below has to reach end, which sends the matching
    // false, or touch would stay locked.
    EventCenter::Send<EventDefine::TouchClose>(true);
    AudioMgr::getInstance()->PlaySound("btnClicked");
    NewUIManger::Instance()->CloseUI(UITw::TwTaskPanel);
    // Captures nothing from the row, so it can run after the list has been closed and whatever has
    // become of the row by then.
    auto end = [] {
        // A missing save key reads as 0 too, so a new player counts as being in the tutorial.
        if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
            if (MainPanel* hud = MainPanel::Instance.get())
                if (engine::GameObject* g = hud->newYunjin.get()) g->SetActive(true);
            NewUIManger::Instance()->LoadGui();
            IncidentTutorialSteps::HollowOutMove(SqpathManager::Instance()->SpecCount() == 0 ? 3 : 6);
        }
        EventCenter::Send<EventDefine::TouchClose>(false);
    };
    // A point gone with its scene has nothing to fly to: the end comes at once, so touch is not left locked.
    if (engine::Transform* target = tar.get())
        CamMoveManager::Instance()->Move2Evt(target)->RegisterAction(end);
    else
        end();
}

} // namespace prison
