// The prisoner manager's choice of the next activity: the draw, the special and normal work choice, the facilities.
#include <cstddef>
#include <numeric>

#include "engine/Random.h"
#include "framework/events/EventCenter.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

int works(const engine::Ref<BasePLMgr>& m) { return m ? m->GetWorkCount() : 0; }
int waits(const engine::Ref<BasePLMgr>& m) { return m ? m->GetWaitPrisonerCount() : 0; }
bool isLast(const engine::Ref<BasePLMgr>& m, const Prisoner* p) { return m && m->ClassName() == p->lastActionType; }

// One stable insertion pass: an entry moves in front of its predecessor while both have
// stations and its queue is strictly shorter. An entry without stations stays, and nothing
// moves past it.
void reorder(std::vector<engine::Ref<BasePLMgr>>& v) {
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t k = i; k > 0 && works(v[k]) >= 1 && works(v[k - 1]) >= 1 && waits(v[k]) < waits(v[k - 1]); --k)
            std::swap(v[k], v[k - 1]);
}

// The manager that step 3 of the normal work choice hands p to, on an order already reordered;
// none when it would draw again.
BasePLMgr* thirdStep(const std::vector<engine::Ref<BasePLMgr>>& v, const Prisoner* p) {
    if (v.empty()) return nullptr;
    if (!isLast(v[0], p)) return works(v[0]) >= 1 ? v[0].get() : nullptr;
    if (v.size() < 2 || works(v[1]) < 1) return nullptr;
    return v[1].get();
}

bool firstStepQualifies(const engine::Ref<BasePLMgr>& m, const Prisoner* p) {
    return m && !isLast(m, p) && works(m) > 0 && waits(m) == 0;
}

// Prisoners reserved at the line's stations who wait for its batch to start.
int waitingFor(BaseSPLMgr* m) {
    int n = 0;
    for (SpecProLine* s : m->GetStations()) n += s->isOrder && !s->isShow;
    return n;
}

} // namespace

// A special line's batch needs every station to hold a prisoner, and its prisoners wait there
// until it starts. A line takes prisoners only while its stations can all be filled from the
// prisoners the cells hold besides those waiting at the other special lines: otherwise the
// lines could hold every prisoner waiting, with nobody released and no van let in.
bool PrisonerMgr::specTakes(BaseSPLMgr* m, const Prisoner* p) const {
    if (!m || m->ClassName() == p->lastActionType || m->isCooling || m->isWorking) return false;
    const int stations = m->GetWorkCount();
    if (stations <= 0) return false;
    int elsewhere = 0;
    for (const auto& other : baseSPLMgrs)
        if (other && other.get() != m) elsewhere += waitingFor(other.get());
    return stations <= GetCapacity() - elsewhere;
}

bool PrisonerMgr::atLimits(const Prisoner* p) const {
    return p->workTime >= workCtrl || p->eatTime >= eatCtrl || p->cureTime >= cureCtrl ||
           p->shoppingTime >= shoppingCtrl;
}

bool PrisonerMgr::workOpen(const Prisoner* p) const {
    for (const auto& ref : baseSPLMgrs)
        if (BaseSPLMgr* m = ref.get(); specTakes(m, p))
            for (SpecProLine* s : m->GetStations())
                if (!s->isOrder) return true;
    for (const auto& m : basePLMgrs)
        if (firstStepQualifies(m, p)) return true;
    std::vector<engine::Ref<BasePLMgr>> order = basePLMgrs;
    reorder(order);
    return thirdStep(order, p) != nullptr;
}

bool PrisonerMgr::anyOptionOpen(const Prisoner* p) const {
    if (workOpen(p)) return true;
    if (p->lastActionType != "Restaurant" && restaurantOpen && restaurantOpen()) return true;
    if (p->lastActionType != "Infirmary" && infirmaryOpen && infirmaryOpen()) return true;
    return p->lastActionType != "VendingMachine" && vendingMachineOpen && vendingMachineOpen();
}

// A loop in place of redrawing by recursion: it draws only while some option is open for the
// prisoner, so each draw has a fixed chance to succeed; with none open he goes to his cell.
void PrisonerMgr::LoopWorkOrOther(Prisoner* p) {
    if (!p) return;
    for (;;) {
        if (atLimits(p) || !anyOptionOpen(p)) {
            EventCenter::Send<EventDefine::ArrangePrisonToCell>(p);
            return;
        }
        const double r = engine::Random::value();
        bool placed = false;
        if (r < 0.6)
            placed = tryWork(p);
        else if (r < 0.8)
            placed = tryRestaurant(p);
        else if (r < 0.9)
            placed = tryInfirmary(p);
        else
            placed = tryVendingMachine(p);
        if (placed) return;
    }
}

void PrisonerMgr::ArrangeSpecOrNor(Prisoner* p) {
    if (p && !tryWork(p)) LoopWorkOrOther(p);
}

bool PrisonerMgr::tryWork(Prisoner* p) { return ArrangeSpecWork(p) || tryNormalWork(p); }

bool PrisonerMgr::ArrangeSpecWork(Prisoner* p) {
    if (!p) return false;
    for (const auto& ref : baseSPLMgrs) {
        BaseSPLMgr* m = ref.get();
        if (!specTakes(m, p)) continue;
        for (SpecProLine* s : m->GetStations()) {
            if (s->isOrder) continue;
            s->isOrder = true;
            s->savePrisoner = p;
            p->setNextPoint(s->workPoint.get());
            return true;
        }
    }
    return false;
}

void PrisonerMgr::ArrangeNormalWork(Prisoner* p) {
    if (p && !tryNormalWork(p)) LoopWorkOrOther(p);
}

bool PrisonerMgr::tryNormalWork(Prisoner* p) {
    const int n = static_cast<int>(basePLMgrs.size());
    for (int i : FuncUtil::GetRandomSequence(n, n)) {
        const engine::Ref<BasePLMgr> m = basePLMgrs[static_cast<size_t>(i)];
        if (firstStepQualifies(m, p)) {
            m->ArrangeWork(p);
            return true;
        }
    }
    reorder(basePLMgrs);
    if (BasePLMgr* m = thirdStep(basePLMgrs, p)) {
        m->ArrangeWork(p);
        return true;
    }
    return false;
}

void PrisonerMgr::ArrangeRestaurant(Prisoner* p) {
    if (p && !tryRestaurant(p)) LoopWorkOrOther(p);
}
void PrisonerMgr::ArrangeInfirmary(Prisoner* p) {
    if (p && !tryInfirmary(p)) LoopWorkOrOther(p);
}
void PrisonerMgr::ArrangeVendingMachine(Prisoner* p) {
    if (p && !tryVendingMachine(p)) LoopWorkOrOther(p);
}

bool PrisonerMgr::tryRestaurant(Prisoner* p) {
    if (p->lastActionType == "Restaurant" || !restaurantOpen || !restaurantOpen()) return false;
    EventCenter::Send<EventDefine::ArrangePrisonToRestaurant>(p);
    return true;
}

bool PrisonerMgr::tryInfirmary(Prisoner* p) {
    if (p->lastActionType == "Infirmary" || !infirmaryOpen || !infirmaryOpen()) return false;
    EventCenter::Send<EventDefine::ArrangePrisonToInfirmary>(p);
    return true;
}

bool PrisonerMgr::tryVendingMachine(Prisoner* p) {
    if (p->lastActionType == "VendingMachine" || !vendingMachineOpen || !vendingMachineOpen()) return false;
    EventCenter::Send<EventDefine::ArrangePrisonToVendingMachine>(p);
    return true;
}

void PrisonerMgr::ArrangeCell(Prisoner* p) { EventCenter::Send<EventDefine::ArrangePrisonToCell>(p); }

void PrisonerMgr::AfterFirstWaitForCell(Prisoner* p) { ArrangeSpecOrNor(p); }

} // namespace prison
