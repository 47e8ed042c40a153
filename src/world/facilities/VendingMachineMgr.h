// The vending machines: a free one found in random order for each shopper, machines added as the lines open.
#pragma once

#include <vector>

#include "world/facilities/FacilityMgr.h"
#include "world/facilities/VendingMachine.h"

namespace prison {

// One per game scene; sets `Instance` when created, listens to ArrangePrisonToVendingMachine
// (33) and ArriveTheVendingMachine (34) from scene start until destroyed. Machines are not
// saved: the lines add them again when they are rebuilt.
class VendingMachineMgr : public FacilityMgr<VendingMachine, EventDefine::ArrangePrisonToVendingMachine,
                                             EventDefine::ArriveTheVendingMachine> {
public:
    static inline engine::Ref<VendingMachineMgr> Instance;
    static constexpr const char* kMachinePath = "Prefabs/Building/VendingMachine";
    static constexpr int kMaxMachines = 4;
    static constexpr float kMachineStep = 13.0f; // each new machine this far toward -x

    std::vector<engine::Ref<VendingMachine>> vms; // the last reading, hierarchy order

    void Awake() override;
    void Start() override;
    // Reads the machines into `vms`; their number.
    int GetVMCount() { return readPlaces(); }
    // Adds a machine "vm_<n+1>" from the pool (at most 4): the first where its model puts it,
    // each later one 13 units toward -x from the last, with the manager's rotation. Called by
    // lines 3, 5 and 7 when they create their first station.
    void createVM();
    // A bonus on the first machine at once; nothing when there is no machine.
    void CreateOnceMoney();

protected:
    std::vector<engine::Ref<VendingMachine>>& places() override { return vms; }
};

} // namespace prison
