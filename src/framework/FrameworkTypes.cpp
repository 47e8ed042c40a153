// Registration of the framework's template types.
#include "framework/FrameworkTypes.h"

#include "engine/Template.h"
#include "framework/panels/ReConnectPanel.h"
#include "framework/panels/securityprotocoltPanel.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/text/LocalizationText.h"

namespace prison {

void RegisterFrameworkTypes() {
    using engine::ComponentTypes;
    // The string is the name a template uses for the component, so changing it breaks templates
    // that still carry the old one.
    ComponentTypes::Register<LocalizationText>("LocalizationText", LocalizationText::ReadTemplateProperties);
    ComponentTypes::Register<ReConnectPanel>("ReConnectPanel", ReConnectPanel::ReadTemplateProperties);
    // This type and PoolMgr are registered without a property reader, unlike the two above.
    ComponentTypes::Register<securityprotocoltPanel>("securityprotocoltPanel");
    ComponentTypes::Register<PoolMgr>("PoolMgr");
}

} // namespace prison
