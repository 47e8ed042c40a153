// Registration of the prison's template types.
#include "world/WorldTypes.h"

#include "engine/Template.h"
#include "world/Fence.h"
#include "world/GameCtrl.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"
#include "world/facilities/FacilitiesTypes.h"

namespace prison {

void RegisterWorldTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<GameCtrl>("GameCtrl", GameCtrl::ReadTemplateProperties);
    ComponentTypes::Register<Fence>("Fence");
    ComponentTypes::Register<Prisoner>("Prisoner", Prisoner::ReadTemplateProperties);
    ComponentTypes::Register<PrisonerMgr>("PrisonerMgr", PrisonerMgr::ReadTemplateProperties);
    ComponentTypes::Register<Car>("Car", Car::ReadTemplateProperties);
    ComponentTypes::Register<CarMgr>("CarMgr", CarMgr::ReadTemplateProperties);
    ComponentTypes::Register<Gate>("Gate");
    ComponentTypes::Register<GateMgr>("GateMgr", GateMgr::ReadTemplateProperties);
    RegisterFacilitiesTypes();
}

} // namespace prison
