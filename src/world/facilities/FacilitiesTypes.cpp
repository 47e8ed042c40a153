// Template types of the cell block, the release office, the canteen, the infirmary and the vending machines.
#include "world/facilities/FacilitiesTypes.h"

#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/InfirmaryMgr.h"
#include "world/facilities/ReleaseMgr.h"
#include "world/facilities/RestaurantMgr.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {

// Binds component names to C++ types and gives the types that have settings a reader for their
// template properties. A reader receives the new component and its JSON, and hands ReadProperty a
// key together with the field to fill. The managers and Cell are registered by name alone. The
// name strings and property keys are the link to the template data, so a change to one of them has
// to be made on both sides.
void RegisterFacilitiesTypes() {
    using engine::ComponentTypes;
    using engine::ReadProperty;
    using engine::TemplateContext;
    using nlohmann::json;
    // Places and desks find their points and effects by child name when created; the
    // templates give only their times and the seat's facing.
    ComponentTypes::Register<CellMgr>("CellMgr");
    ComponentTypes::Register<Cell>("Cell");
    ComponentTypes::Register<CellBed>("CellBed", [](CellBed& b, const json& p, const TemplateContext&) {
        // CellBed::Start draws the length of a sleep phase between these two bounds, once per bed,
        // so they have to be in place before it runs. All three phases of the bed then share that
        // one value.
        ReadProperty(p, "sleepTimeMin", b.sleepTimeMin);
        ReadProperty(p, "sleepTimeMax", b.sleepTimeMax);
        // Holds only until CellBed::Start, which overwrites showTime with the drawn value.
        ReadProperty(p, "showTime", b.showTime);
    });
    ComponentTypes::Register<ReleaseMgr>("ReleaseMgr");
    ComponentTypes::Register<ReleaseOffice>(
        "ReleaseOffice",
        [](ReleaseOffice& d, const json& p, const TemplateContext&) { ReadProperty(p, "showTime", d.showTime); });
    ComponentTypes::Register<RestaurantMgr>("RestaurantMgr");
    ComponentTypes::Register<RestaurantSeat>("RestaurantSeat",
                                             [](RestaurantSeat& s, const json& p, const TemplateContext&) {
                                                 ReadProperty(p, "eatTimeMin", s.eatTimeMin);
                                                 ReadProperty(p, "eatTimeMax", s.eatTimeMax);
                                                 ReadProperty(p, "direction", s.direction);
                                                 ReadProperty(p, "showTime", s.showTime);
                                             });
    ComponentTypes::Register<InfirmaryMgr>("InfirmaryMgr");
    ComponentTypes::Register<InfirmaryBed>("InfirmaryBed", [](InfirmaryBed& b, const json& p, const TemplateContext&) {
        ReadProperty(p, "cureTimeMin", b.cureTimeMin);
        ReadProperty(p, "cureTimeMax", b.cureTimeMax);
        ReadProperty(p, "showTime", b.showTime);
    });
    ComponentTypes::Register<VendingMachineMgr>("VendingMachineMgr");
    ComponentTypes::Register<VendingMachine>(
        "VendingMachine",
        [](VendingMachine& m, const json& p, const TemplateContext&) { ReadProperty(p, "showTime", m.showTime); });
}

} // namespace prison
