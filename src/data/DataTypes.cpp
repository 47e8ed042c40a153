// Registration of the data layer's template types.
#include "data/DataTypes.h"

#include "data/economy/PLDataMgr.h"
#include "data/points/Point.h"
#include "data/state/GameDataMgr.h"
#include "engine/Template.h"

namespace prison {

void RegisterDataTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<Point>("Point", Point::ReadTemplateProperties);
    // The managers read their own files when created; the scene only places them.
    ComponentTypes::Register<GameDataMgr>("GameDataMgr");
    ComponentTypes::Register<PLDataMgr>("PLDataMgr");
}

} // namespace prison
