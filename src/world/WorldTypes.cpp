// Registration of the prison's template types.
#include "world/WorldTypes.h"

#include "engine/Template.h"
#include "world/Fence.h"
#include "world/GameCtrl.h"
#include "world/facilities/FacilitiesTypes.h"

namespace prison {

void RegisterWorldTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<GameCtrl>("GameCtrl", GameCtrl::ReadTemplateProperties);
    ComponentTypes::Register<Fence>("Fence");
    RegisterFacilitiesTypes();
}

} // namespace prison
