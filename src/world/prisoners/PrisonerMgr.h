// The prisoners' life cycle: unloading vans, admission after the gate, the place queue, the choice of the next
// activity, and release.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "engine/Template.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class TextMesh;
}

namespace prison {

class BasePLMgr;
class BaseSPLMgr;
class Car;
class Prisoner;

// One per game scene; sets `Instance` when created and subscribes its handlers at start.
// Template properties: {"startPoint", "waitPointForCell", "releasedPoint": point paths,
// "basePLMgrs", "baseSPLMgrs": node paths of line managers, "modelPath": [resource paths],
// "changeClothes": [texture names], "label": node path of the free-places 3D text, and the
// numbers waitTime, limitCarCount, iconLimitCount, proLineWaitCountLimit, workCtrl, eatCtrl,
// cureCtrl, shoppingCtrl}.
class PrisonerMgr : public engine::Component {
public:
    ~PrisonerMgr() override;
    static void ReadTemplateProperties(PrisonerMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static inline engine::Ref<PrisonerMgr> Instance;

    engine::Ref<Point> startPoint;
    float waitTime = 1.5f; // seconds between two prisoners leaving a van
    int createCount = 0;   // prisoners of the latest parked van
    std::vector<engine::Ref<BaseSPLMgr>> baseSPLMgrs;
    std::vector<engine::Ref<BasePLMgr>> basePLMgrs; // reordered in place by the work choice
    engine::Ref<Point> waitPointForCell;
    std::vector<engine::Ref<Prisoner>> waitPrisoners; // the queue for a place, head first
    engine::Ref<Point> releasedPoint;
    int currNum = 0; // admitted prisoners
    int limitCarCount = 10;
    std::vector<std::string> modelPath;
    int iconLimitCount = 4;
    int proLineWaitCountLimit = 6;
    int workCtrl = 4;
    int eatCtrl = 2;
    int cureCtrl = 2;
    int shoppingCtrl = 1;
    std::vector<std::string> changeClothes;
    bool isCreateSpecPrisoner = false;
    engine::Ref<Car> saveCar; // the latest parked van
    engine::Ref<engine::TextMesh> label;

    // Whether the canteen, infirmary and vending machines have a place that is not reserved.
    // Their managers fill these in when they start (capture a Ref of themselves); an empty
    // one counts as closed.
    std::function<bool()> restaurantOpen, infirmaryOpen, vendingMachineOpen;

    int CurrNum() const { return currNum; }
    void CurrNum(int n) { currNum = n; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bus handlers.
    void PrisonerWalkToPrison(int count, Car* car);
    void GateFinishedProcess(Prisoner* p);
    void LoopWorkOrOther(Prisoner* p);
    void AfterCellReset(Prisoner* p);
    void AfterRelease(Prisoner* p);
    void ArrangeSpecOrNor(Prisoner* p);

    bool ArrangeSpecWork(Prisoner* p);
    void ArrangeNormalWork(Prisoner* p);
    void ArrangeRestaurant(Prisoner* p);
    void ArrangeInfirmary(Prisoner* p);
    void ArrangeVendingMachine(Prisoner* p);
    void ArrangeCell(Prisoner* p);
    void AfterFirstWaitForCell(Prisoner* p);

    void UpdateWaits();
    void UpdateWaitPrisoner();
    void UpdateDisplay();
    void ComparePLAndPrison();
    // Capacity at the saved cell level (clamped to the table).
    int GetCapacity() const;

    // Creators of the rebuild and the close-ups.
    Prisoner* CreatePrisonerByPosition(Point* point);
    Prisoner* CreatePrisonerNoNMA(Point* point, Point* lookPoint);

    void CheckSpecPrisonerEvent();
    void SetCanCreateSpecPrisoner() { isCreateSpecPrisoner = true; }
    bool GetCanCreateSpecPrisoner() const { return isCreateSpecPrisoner; }
    void StartSpecPrisonerEvent();
    void StartSpecPrisonerReal(float startTime, float endTime);

private:
    EventCenter::Subscriptions subscriptions_;
    engine::Routine unload(int count, engine::Ref<Car> car);
    Prisoner* spawnAt(Point* point);
    std::string randomModel() const;
    bool tryWork(Prisoner* p);
    bool tryNormalWork(Prisoner* p);
    bool tryRestaurant(Prisoner* p);
    bool tryInfirmary(Prisoner* p);
    bool tryVendingMachine(Prisoner* p);
    bool anyOptionOpen(const Prisoner* p) const;
    bool workOpen(const Prisoner* p) const;
    bool atLimits(const Prisoner* p) const;
    bool specTakes(BaseSPLMgr* m, const Prisoner* p) const;
};

} // namespace prison
