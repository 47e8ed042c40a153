// The special station's cycle: start with the batch, per-frame progress, end effects, popups and the rebuild stop.
#include <algorithm>

#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/Renderer.h"
#include "lines/SpecProLine.h"
#include "world/GameCtrl.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;

bool onLine1(const Point* point) { return point && point->pointType == POINT_TYPE::SPECPROLINE1; }

// The finished event of a work point's line: 82, 85, 88, 91 for SPECPROLINE1..4.
bool finishedEventOf(const Point* point, EventDefine& out) {
    return lineFinishedEvent(point, POINT_TYPE::SPECPROLINE1, POINT_TYPE::SPECPROLINE4,
                             EventDefine::SpecProLineFinishedSendToSPLM1, out);
}

} // namespace

void SpecProLine::SetPrisonerClothes(Prisoner* p, const std::string& texture) {
    if (!p) return;
    for (engine::Renderer* r : p->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        if (r->skinned) {
            r->material.mainTexture = texture;
            return;
        }
}

void SpecProLine::PrisonerArrived(Prisoner* prisoner) { savePrisoner = Ref<Prisoner>(prisoner); }

void SpecProLine::AllSpecProLineWork(float workingTime) {
    startCycle(workingTime);
    showTimer(0.0f);
    PrisonerPlayAction();
    ProLinePlayAction();
}

void SpecProLine::WorkAction() {
    if (!cycleRunning()) return;
    if (advanceCycle()) finishCycle();
    fillTimerBar();
}

void SpecProLine::finishCycle() {
    AfterFinishWork();
    if (onLine1(workPoint.get()) && savePrisoner) savePrisoner->SetClothesToInit();
    EventDefine e{};
    if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e);
}

void SpecProLine::AfterFinishWork() {
    endCycleEffects(false);
    PrisonerStopAction();
    ProLineStopAction();
    if (cutShort_) return; // the station goes in this frame: a popup would never be seen
    GameObject* popup = showMoneyPopup();
    if (!popup) return;
    popups_.emplace_back(popup);
    const Ref<GameObject> mine(popup);
    Invoke([this, mine] { hide_money(mine.get()); }, kPopupSeconds);
}

void SpecProLine::hide_money(GameObject* popup) {
    auto it = std::find_if(popups_.begin(), popups_.end(), [&](const Ref<GameObject>& p) { return p.get() == popup; });
    if (it == popups_.end()) return;
    popups_.erase(it);
    returnPopup(popup);
}

void SpecProLine::StopWorkForUpgrade() {
    // Popups still showing go back to the pool now; destroyed with the station they would be lost to it.
    while (!popups_.empty()) hide_money(popups_.front().get());
    if (isShow) {
        cutCycleShort();
        if (onLine1(workPoint.get())) SetPrisonerClothes(savePrisoner.get(), kUpgradeClothes);
        EventDefine e{};
        if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e);
    } else if (isOrder && savePrisoner) {
        savePrisoner->StopAllAction();
        EventCenter::Send<EventDefine::ReArrangePrisonToWork>(savePrisoner.get());
    }
}

void SpecProLine::ProLinePlayAction() {
    setPartsVisible(true);
    if (!pd) return;
    pd->RebuildGraph();
    if (GameCtrl::IsUpSpeed()) pd->SetSpeed(3.0);
    pd->Play();
}

void SpecProLine::PrisonerStopAction() { stopPrisoner(EventDefine::SpecProLineFinishedSendToPM); }

void SpecProLine::ProLineStopAction() {
    setPartsVisible(false);
    if (pd) pd->Stop();
}

} // namespace prison
