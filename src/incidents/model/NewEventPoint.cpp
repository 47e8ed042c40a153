// The incident points' registry and their markers.
#include "incidents/model/NewEventPoint.h"

#include "engine/Log.h"
#include "incidents/ChildLookup.h"
#include "engine/ui/Selectable.h"
#include "incidents/model/EvtContr.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/TwMoveUI.h"

namespace prison {


// Turns the listed point names into scene objects, then puts a clickable marker on each point that
// has an EvtContr. Awake has to run before Init, which builds both the lookup by type and the
// markers from EvtAnis. Names without an object are logged and left out, so the other points still
// work.
void NewEventPoint::Awake() {
    if (evtAniNames.empty()) return;
    EvtAnis.clear();
    for (const Listing& l : evtAniNames) {
        NewEvtAniContr entry{l.evtId, {}};
        for (const std::string& n : l.contrs) {
            if (engine::GameObject* p = incidents::FindBelow(gameObject(), n))
                entry.contrs.push_back(engine::Ref<engine::Transform>(p->transform()));
            else
                engine::Debug::LogWarning("incident point missing: " + n);
        }
        EvtAnis.push_back(std::move(entry));
    }
}

void NewEventPoint::Init() {
    evtPointDic.clear();
    // When two entries share an evtId the later one replaces the earlier in the lookup, though
    // both still get markers.
    for (const NewEvtAniContr& e : EvtAnis) evtPointDic[e.evtId] = e;
    for (const auto& m : markers)
        if (engine::GameObject* g = m.get()) engine::GameObject::Destroy(g);
    markers.clear();
    NewUIManger* ui = NewUIManger::Instance();
    for (const NewEvtAniContr& e : EvtAnis)
        for (const auto& ref : e.contrs) {
            engine::Transform* point = ref.get();
            EvtContr* ec = point ? point->gameObject()->GetComponent<EvtContr>() : nullptr;
            if (!ec) continue;
            engine::Transform* btn = ui->LoadMoveUIBtn(UITw::EvtClick);
            if (!btn) return; // no marker template: logged once by the manager
            markers.push_back(engine::Ref<engine::GameObject>(btn->gameObject()));
            TwMoveUI* marker = btn->gameObject()->GetComponent<TwMoveUI>();
            if (!marker) continue;
            marker->go = ec->MoveUIPos;
            marker->SetEc(ec);
            // A point listed under two types passes here twice and keeps the button of its later
            // marker.
            ec->evtBtn = marker->btn;
        }
}

const NewEvtAniContr* NewEventPoint::GetEvtContr(int evtid) const {
    const auto it = evtPointDic.find(evtid);
    // The pointer leads into evtPointDic and is valid only until the next Init clears the map.
    return it == evtPointDic.end() ? nullptr : &it->second;
}

EvtContr* NewEventPoint::GetEvtContrById(int id) const {
    // Searches the scene objects, not the listings, so a point that no type lists is found too.
    engine::GameObject* p = incidents::FindBelow(gameObject(), "NewEvtAni_" + std::to_string(id));
    return p ? p->GetComponent<EvtContr>() : nullptr;
}

} // namespace prison
