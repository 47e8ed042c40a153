// Registration of the prison's template types.
#include "world/WorldTypes.h"

#include "engine/Template.h"
#include "world/Fence.h"
#include "world/GameCtrl.h"
#include "world/characters/ColliderCheck.h"
#include "world/characters/Cook.h"
#include "world/characters/DebugN.h"
#include "world/characters/FirstReleaseCheck.h"
#include "world/characters/GuideYuanZhui.h"
#include "world/characters/LookAtCamera.h"
#include "world/characters/Policeman.h"
#include "world/characters/PolicemanMgr.h"
#include "world/characters/PrisonGuard1.h"
#include "world/characters/Salesman.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SpecPGMgr.h"
#include "world/characters/TextFlicker.h"
#include "world/facilities/Gate.h"
#include "world/facilities/OfficeMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"
#include "world/facilities/FacilitiesTypes.h"

namespace prison {

// Ties the type names that templates write to component classes, then lets RegisterFacilitiesTypes
// add the facilities' own. A class with fields to fill from the template passes its static
// ReadTemplateProperties as the second argument; the others are registered by name alone and keep
// their class defaults until their own code sets them.
void RegisterWorldTypes() {
    using engine::ComponentTypes;
    // The string is the key on the template side, so a class can be renamed in C++ without
    // touching templates as long as its string stays the same.
    ComponentTypes::Register<GameCtrl>("GameCtrl", GameCtrl::ReadTemplateProperties);
    ComponentTypes::Register<Fence>("Fence");
    ComponentTypes::Register<Prisoner>("Prisoner", Prisoner::ReadTemplateProperties);
    ComponentTypes::Register<PrisonerMgr>("PrisonerMgr", PrisonerMgr::ReadTemplateProperties);
    ComponentTypes::Register<Car>("Car", Car::ReadTemplateProperties);
    ComponentTypes::Register<CarMgr>("CarMgr", CarMgr::ReadTemplateProperties);
    ComponentTypes::Register<Gate>("Gate");
    ComponentTypes::Register<GateMgr>("GateMgr", GateMgr::ReadTemplateProperties);
    ComponentTypes::Register<OfficeMgr>("OfficeMgr");
    ComponentTypes::Register<PrisonGuard1>("PrisonGuard1", PrisonGuard1::ReadTemplateProperties);
    // No reader here: speed 4, distance 0.1 and the 20 second pause are class defaults, and the
    // target arrives at run time through setNextPoint.
    ComponentTypes::Register<Policeman>("Policeman");
    ComponentTypes::Register<PolicemanMgr>("PolicemanMgr");
    ComponentTypes::Register<Salesman>("Salesman", Salesman::ReadTemplateProperties);
    // Cook takes the Animator from its own object in Start, so it has no node path to read.
    ComponentTypes::Register<Cook>("Cook");
    // The door's animator is named by a node path, which only a reader with the template context
    // can resolve.
    ComponentTypes::Register<ColliderCheck>("ColliderCheck", ColliderCheck::ReadTemplateProperties);
    ComponentTypes::Register<FirstReleaseCheck>("FirstReleaseCheck");
    ComponentTypes::Register<TextFlicker>("TextFlicker");
    ComponentTypes::Register<LookAtCamera>("LookAtCamera");
    ComponentTypes::Register<GuideYuanZhui>("GuideYuanZhui", GuideYuanZhui::ReadTemplateProperties);
    ComponentTypes::Register<DebugN>("DebugN", DebugN::ReadTemplateProperties);
    ComponentTypes::Register<SpecPG>("SpecPG");
    ComponentTypes::Register<SpecPGMgr>("SpecPGMgr");
    RegisterFacilitiesTypes();
}

} // namespace prison
