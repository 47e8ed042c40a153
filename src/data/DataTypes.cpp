// Registration of the data layer's template types.
#include "data/DataTypes.h"

#include "data/points/Point.h"
#include "engine/Template.h"

namespace prison {

void RegisterDataTypes() { engine::ComponentTypes::Register<Point>("Point", Point::ReadTemplateProperties); }

} // namespace prison
