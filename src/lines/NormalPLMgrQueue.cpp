// The normal line's prisoners: seating at a random free station, the queue with its alarm and overflow, work start.
#include "data/economy/PLDataMgr.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "lines/NormalPLMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

// Seats prisoners at a line's stations and queues those who find none free. ArrangeWork reserves a
// station or a queue place, setWorkShow starts the work once the prisoner has arrived, and
// FinishedWork gives a freed station to the queue's head and moves the rest up. A station counts
// as taken from the moment a prisoner is sent to it, so isOrder and savePrisoner are set together
// before he walks. Without a PrisonerMgr the limits are 4 and 6.
int iconLimitCount() { return PrisonerMgr::Instance ? PrisonerMgr::Instance->iconLimitCount : 4; }
int waitCountLimit() { return PrisonerMgr::Instance ? PrisonerMgr::Instance->proLineWaitCountLimit : 6; }

void alarm(bool increase) {
    if (BasePLMgr::Instance) BasePLMgr::Instance->CheckPLWaitCount(increase);
}

} // namespace

void NormalPLMgr::ArrangeWork(Prisoner* p) {
    if (!p) return;
    // Stations are tried only while nobody waits, so a newcomer cannot overtake the queue.
    if (waitPrisoners.empty()) {
        const std::vector<ProLine*> stations = GetStations();
        const int n = static_cast<int>(stations.size());
        for (int i : FuncUtil::GetRandomSequence(n, n)) {
            ProLine* s = stations[static_cast<size_t>(i)];
            if (s->isOrder) continue;
            s->isOrder = true;
            s->savePrisoner = engine::Ref<Prisoner>(p);
            p->setNextPoint(s->workPoint.get());
            return;
        }
        waitPrisoners.emplace_back(p);
        p->setNextPoint(waitPoint.get());
        return;
    }
    // Read before the newcomer is appended, because afterwards back() would be himself. He is
    // placed one unit behind this spot.
    const engine::Vector3 last = waitPrisoners.back() ? waitPrisoners.back()->GetAssignPosition() : engine::Vector3{};
    waitPrisoners.emplace_back(p);
    const int count = static_cast<int>(waitPrisoners.size());
    if (count > iconLimitCount()) alarm(true);
    // With the limits 4 and 6, the fifth in the queue raises the alarm and the seventh is taken
    // out again. If he has worked before he leaves for a cell at once, otherwise he still walks to
    // the end without holding a place.
    if (count > waitCountLimit()) {
        waitPrisoners.pop_back();
        if (p->workTime > 0) {
            EventCenter::Send<EventDefine::ArrangePrisonToCell>(p);
            p->ShowEmoticon();
            return;
        }
        p->overWaitFlag = true; // he shows his emoticon at the end of the queue and goes to a cell
    }
    p->setNextPosition({last.x - 1.0f, p->transform()->position().y, last.z}, "+x");
}

void NormalPLMgr::FinishedWork(ProLine* proLine) {
    // CreateProLine calls this too, for a fresh station; one that is already reserved must not get
    // a second prisoner.
    if (!proLine || waitPrisoners.empty() || proLine->isOrder) return;
    const engine::Ref<Prisoner> head = waitPrisoners.front();
    waitPrisoners.erase(waitPrisoners.begin());
    proLine->isOrder = true;
    proLine->savePrisoner = head;
    if (head) head->setNextPoint(proLine->workPoint.get());
    // The test is for equality so that the alarm is lowered at the crossing, when the queue
    // shrinks from 5 to 4 with a limit of 4.
    if (static_cast<int>(waitPrisoners.size()) == iconLimitCount()) alarm(false);
    layOutQueue();
}

void NormalPLMgr::layOutQueue() {
    const engine::Vector3 at = waitPoint ? waitPoint->transform()->position() : engine::Vector3{};
    for (size_t i = 0; i < waitPrisoners.size(); ++i) {
        Prisoner* p = waitPrisoners[i].get();
        if (!p) continue;
        // The head stands on the wait point and the others trail toward -x: with the point at x
        // 10, the second is at 9 and the third at 8. An entry whose prisoner is gone keeps its
        // gap.
        if (i == 0)
            p->setNextPoint(waitPoint.get());
        else
            p->setNextPosition({at.x - static_cast<float>(i), at.y, at.z}, "+x");
    }
}

void NormalPLMgr::setWorkShow(Prisoner* p) {
    if (!p || !p->ArriveSavePoint) return;
    engine::GameObject* owner = p->ArriveSavePoint->ownGameObj.get();
    for (ProLine* s : GetStations()) {
        // The station is found by the object that owns the point he arrived at; if none of this
        // line's stations matches, nothing starts.
        if (s->gameObject() != owner) continue;
        const float time = PLDataMgr::Instance ? PLDataMgr::Instance->GetProduceTimeOfLine(lineNum, true) : 0.0f;
        s->ShowImage(p, time);
        return;
    }
}

} // namespace prison
