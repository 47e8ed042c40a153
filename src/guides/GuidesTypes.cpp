// Registration of the tutorial's template types.
#include "guides/GuidesTypes.h"

#include "engine/Template.h"
#include "guides/FeatureGuides.h"
#include "guides/GuideGateCellSteps.h"
#include "guides/GuideJailerUI1.h"
#include "guides/GuideLastSteps.h"
#include "guides/GuidePLineSteps.h"
#include "guides/GuidePanel1.h"
#include "guides/HelpScreens.h"
#include "guides/IncidentTutorialSteps.h"
#include "guides/RenovatePermanentGuides.h"
#include "guides/overlay/EventPermeate.h"
#include "guides/overlay/HollowOutMask.h"
#include "ui/HudCallees.h"

namespace prison {

// Ties the type names used in the guides' templates to their component classes and, where a class
// has template values to read, to the function that reads them. It must run before a template
// naming one of these types is built. It also connects the HUD with the incident tutorial through
// a callback.
void RegisterGuidesTypes() {
    using engine::ComponentTypes;
    // The name is a plain string, separate from the class: renaming the class does not change it,
    // and a template must use exactly this spelling.
    ComponentTypes::Register<HollowOutMask>("HollowOutMask", HollowOutMask::ReadTemplateProperties);
    ComponentTypes::Register<EventPermeate>("EventPermeate", EventPermeate::ReadTemplateProperties);
    ComponentTypes::Register<GuidePanel1>("GuidePanel1", GuidePanel1::ReadTemplateProperties);
    // Registered without a reader, so no template values are passed on for this type. A class that
    // gains a ReadTemplateProperties needs it named here as well.
    ComponentTypes::Register<GuideGateUpgrade1>("GuideGateUpgrade1");
    ComponentTypes::Register<GuideGateUpgrade2>("GuideGateUpgrade2", GuideGateUpgrade2::ReadTemplateProperties);
    ComponentTypes::Register<GuideCeilUpgrade1>("GuideCeilUpgrade1");
    ComponentTypes::Register<GuideCeilUpgrade2>("GuideCeilUpgrade2", GuideCeilUpgrade2::ReadTemplateProperties);
    ComponentTypes::Register<GuidePLineBuild>("GuidePLineBuild", GuidePLineBuild::ReadTemplateProperties);
    ComponentTypes::Register<GuidePLineUpgrade>("GuidePLineUpgrade", GuidePLineUpgrade::ReadTemplateProperties);
    ComponentTypes::Register<GuideVendingMachine1>("GuideVendingMachine1");
    ComponentTypes::Register<GuideVendingMachine2>("GuideVendingMachine2");
    ComponentTypes::Register<GuideSafetyLevel1>("GuideSafetyLevel1");
    ComponentTypes::Register<GuideSafetyLevel2>("GuideSafetyLevel2");
    ComponentTypes::Register<GuideSafetyLevel3>("GuideSafetyLevel3", GuideSafetyLevel3::ReadTemplateProperties);
    ComponentTypes::Register<GuideSafetyLevel4>("GuideSafetyLevel4");
    ComponentTypes::Register<GuideReleasePrison>("GuideReleasePrison");
    ComponentTypes::Register<GuideCeilCrowed>("GuideCeilCrowed");
    ComponentTypes::Register<GuideGateCrowed>("GuideGateCrowed");
    ComponentTypes::Register<GuideJailActivity1>("GuideJailActivity1");
    ComponentTypes::Register<GuidePLine2Build1>("GuidePLine2Build1");
    ComponentTypes::Register<GuidePLine2Build2>("GuidePLine2Build2");
    // Both queue guides share the reader of GuidePrisonQueued. The lambda takes the common base by
    // reference, so one function can be registered for either class, and a value added to that
    // reader reaches both.
    const auto queued = [](GuidePrisonQueued& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
        GuidePrisonQueued::ReadTemplateProperties(c, p, ctx);
    };
    ComponentTypes::Register<GuidePrisonQueuedCeil>("GuidePrisonQueuedCeil", queued);
    ComponentTypes::Register<GuidePrisonQueuedGate>("GuidePrisonQueuedGate", queued);
    ComponentTypes::Register<GuideJailAllowance>("GuideJailAllowance", GuideJailAllowance::ReadTemplateProperties);
    ComponentTypes::Register<GuidePrisonIdle>("GuidePrisonIdle");
    ComponentTypes::Register<GuideRenovate1>("GuideRenovate1");
    ComponentTypes::Register<GuideRenovate2>("GuideRenovate2");
    ComponentTypes::Register<GuidePermanent1>("GuidePermanent1");
    ComponentTypes::Register<GuidePermanent2>("GuidePermanent2");
    ComponentTypes::Register<GuideJailerUI1>("GuideJailerUI1");
    // The HUD's guard button hands the incident tutorial on to its step 4.
    hud::SetHollowOutMove4([] { IncidentTutorialSteps::HollowOutMove(4); });
}

} // namespace prison
