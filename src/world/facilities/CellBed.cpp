// A bunk bed's three sleep phases and the hand-over of each phase's prisoner.
#include "world/facilities/CellBed.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "world/facilities/FacilityPlace.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Adds the frame to a running phase; true in the frame it reaches `showTime` (the timer is
// then back at 0).
bool runPhase(float& timer, float showTime) {
    if (timer >= showTime) return false;
    timer += engine::Time::deltaTime();
    if (timer < showTime) return false;
    timer = 0;
    return true;
}

} // namespace

void CellBed::Awake() {
    if (workPoint) return;
    if (engine::Transform* t = transform()->Find("WorkPoint")) workPoint = t->gameObject()->GetComponent<Point>();
}

void CellBed::Start() { showTime = FacilityPlace::DrawShowTime(sleepTimeMin, sleepTimeMax); }

void CellBed::Update() {
    UpShow();
    DownShow();
    HideSelf();
}

void CellBed::ShowImage(Prisoner* prisoner) {
    if (!prisoner || !workPoint || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    prisoner->transform()->LookAt(workPoint->transform()->position() + engine::Vector3{1, 0, 0});
    const char* flag = nullptr;
    int type = prisoner->OrderCellBedType;
    if (type == 3) { // sent without a berth: one may have come free meanwhile
        if (!isDownOrder) {
            isDownOrder = true;
            type = 1;
        } else if (!isUpOrder) {
            isUpOrder = true;
            type = 2;
        } else {
            hidePrisoners.emplace_back(prisoner);
            if (!isHidePrisoner) { // joins a running wait rather than restarting it
                isHidePrisoner = true;
                hideTempTime = 0;
            }
            prisoner->gameObject()->SetActive(false);
            return;
        }
        prisoner->OrderCellBedType = type;
    }
    if (type == 2) {
        isUpShow = true;
        upTempTime = 0;
        upPrisoner = prisoner;
        flag = "isSleepUp";
    } else if (type == 1) {
        isDownShow = true;
        downTempTime = 0;
        downPrisoner = prisoner;
        flag = "isSleepDown";
    } else {
        engine::Debug::LogWarning("a prisoner without a berth kind reached a bed");
        return;
    }
    prisoner->SetNMAgent(false); // keeps the lying pose
    prisoner->PlayAction(flag);
}

void CellBed::getUp(Prisoner* p, const char* flag, float delay) {
    if (!p) return;
    p->StopAction(flag, delay, EventDefine::CellFinishedSendToPM);
    p->OrderCellBedType = 0;
}

void CellBed::UpShow() {
    if (!isUpShow || !runPhase(upTempTime, showTime)) return;
    isUpShow = false;
    isUpOrder = false;
    Prisoner* p = upPrisoner.get();
    upPrisoner = nullptr;
    getUp(p, "isSleepUp", kUpGetUpDelay);
}

void CellBed::DownShow() {
    if (!isDownShow || !runPhase(downTempTime, showTime)) return;
    isDownShow = false;
    isDownOrder = false;
    Prisoner* p = downPrisoner.get();
    downPrisoner = nullptr;
    getUp(p, "isSleepDown", kDownGetUpDelay);
}

void CellBed::HideSelf() {
    if (!isHidePrisoner || !runPhase(hideTempTime, showTime)) return;
    while (!hidePrisoners.empty() && !hidePrisoners.front()) hidePrisoners.pop_front();
    isHidePrisoner = false;
    if (hidePrisoners.empty()) return;
    Prisoner* p = hidePrisoners.front().get();
    hidePrisoners.pop_front();
    isHidePrisoner = !hidePrisoners.empty(); // the next hidden one waits a whole phase
    p->gameObject()->SetActive(true);
    p->OrderCellBedType = 0;
    EventCenter::Send<EventDefine::CellFinishedSendToPM>(p);
}

} // namespace prison
