// The feature folders' template types.
#include "features/FeaturesTypes.h"

#include "engine/Template.h"
#include "features/lines/GuideLookAd.h"
#include "features/lines/PLYongJiuPanel.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "features/renovation/RebuildItemGrid.h"
#include "features/renovation/RebuildPanel.h"
#include "features/renovation/RelocationEndPanel.h"
#include "features/renovation/TwEffectForJz.h"
#include "features/renovation/Zhuangchang_GZ.h"
#include "features/research/PrisonResearch.h"
#include "features/research/PrisonResearchLanguage.h"
#include "features/research/PrisonResearchTime.h"
#include "features/tasks/TaskBar.h"
#include "features/tasks/TaskItemGrid.h"
#include "features/tasks/TaskPanel.h"

namespace prison {

// Registers the component types of the lines, renovation, research and tasks folders under the
// names templates use for them. Types with settings of their own also pass a function that reads
// the template's properties into the new component; the others are registered by name alone. The
// names are literals, so renaming a class does not change the name it is registered under.
void RegisterFeaturesTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<TwEffectForJz>("TwEffectForJz");
    ComponentTypes::Register<RebuildPanel>("RebuildPanel", RebuildPanel::ReadTemplateProperties);
    ComponentTypes::Register<RebuildItemGrid>("RebuildItemGrid", RebuildItemGrid::ReadTemplateProperties);
    ComponentTypes::Register<RelocationEndPanel>("RelocationEndPanel");
    ComponentTypes::Register<Zhuangchang_GZ>("Zhuangchang_GZ");
    // Both line panels use the reader of their common base PLineBasePanel, so a property added
    // there is read for the ordinary and the special panel alike.
    ComponentTypes::Register<PLinePanel>("PLinePanel", PLineBasePanel::ReadTemplateProperties);
    ComponentTypes::Register<PLinePanelSE>("PLinePanelSE", PLineBasePanel::ReadTemplateProperties);
    ComponentTypes::Register<PLYongJiuPanel>("PLYongJiuPanel", PLYongJiuPanel::ReadTemplateProperties);
    // This reader fills only the sprite list sure_btn_img; the offer finds its widgets by child
    // name in Awake.
    ComponentTypes::Register<GuideLookAd>("GuideLookAd", GuideLookAd::ReadTemplateProperties);
    ComponentTypes::Register<PrisonResearch>("PrisonResearch", &PrisonResearch::ReadTemplateProperties);
    // The research types are registered separately, and PrisonResearchTime, unlike the other two,
    // has no property reader.
    ComponentTypes::Register<PrisonResearchLanguage>("PrisonResearchLanguage",
                                                     &PrisonResearchLanguage::ReadTemplateProperties);
    ComponentTypes::Register<PrisonResearchTime>("PrisonResearchTime");
    ComponentTypes::Register<TaskPanel>("TaskPanel", &TaskPanel::ReadTemplateProperties);
    ComponentTypes::Register<TaskItemGrid>("TaskItemGrid", &TaskItemGrid::ReadTemplateProperties);
    ComponentTypes::Register<TaskBar>("TaskBar", &TaskBar::ReadTemplateProperties);
}

} // namespace prison
