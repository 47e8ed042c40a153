// Registers the facility panels' template types.
#include "ui/panels/PanelTypes.h"

#include "engine/Template.h"
#include "ui/panels/CeilPanel.h"
#include "ui/panels/GateItemGrid.h"
#include "ui/panels/GatePanel.h"

namespace prison {

// Ties three component names used in templates to their classes and property readers, so each
// string must match the name the templates use and registration must come before such a template
// is read.
void RegisterPanelTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<GatePanel>("GatePanel", GatePanel::ReadTemplateProperties);
    ComponentTypes::Register<GateItemGrid>("GateItemGrid", GateItemGrid::ReadTemplateProperties);
    ComponentTypes::Register<CeilPanel>("CeilPanel", CeilPanel::ReadTemplateProperties);
}

} // namespace prison
