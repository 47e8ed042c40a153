// The vending-machine manager: its instance, new machines and the tutorial's bonus.
#include "world/facilities/VendingMachineMgr.h"

#include <string>

#include "engine/Transform.h"
#include "framework/singletons/PoolMgr.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {

void VendingMachineMgr::Awake() { Instance = engine::Ref<VendingMachineMgr>(this); }

void VendingMachineMgr::Start() {
    FacilityMgr::Start();
    if (PrisonerMgr* pm = PrisonerMgr::Instance.get())
        pm->vendingMachineOpen = [self = engine::Ref<VendingMachineMgr>(this)] { return self && self->anyFree(); };
}

void VendingMachineMgr::createVM() {
    const int n = GetVMCount();
    if (n >= kMaxMachines) return;
    PoolMgr* pool = PoolMgr::Instance.get();
    engine::GameObject* vm = pool ? pool->Spawn(kMachinePath, gameObject()) : nullptr;
    if (!vm) return; // the pool logged the missing model
    vm->setName("vm_" + std::to_string(n + 1));
    if (n > 0) {
        const engine::Vector3 last = vms.back()->transform()->position();
        vm->transform()->setPosition({last.x - kMachineStep, last.y, last.z});
        vm->transform()->setRotation(transform()->rotation());
    }
}

void VendingMachineMgr::CreateOnceMoney() {
    if (GetVMCount() == 0) return; // the tutorial calls it once a machine exists
    vms.front()->CreateEffect();
}

} // namespace prison
