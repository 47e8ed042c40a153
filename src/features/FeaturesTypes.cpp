// The feature folders' template types.
#include "features/FeaturesTypes.h"

#include "engine/Template.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "features/renovation/TwEffectForJz.h"

namespace prison {

void RegisterFeaturesTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<TwEffectForJz>("TwEffectForJz");
    ComponentTypes::Register<PLinePanel>("PLinePanel", PLineBasePanel::ReadTemplateProperties);
    ComponentTypes::Register<PLinePanelSE>("PLinePanelSE", PLineBasePanel::ReadTemplateProperties);
}

} // namespace prison
