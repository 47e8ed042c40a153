// Registration of the tutorial's template types.
#include "guides/GuidesTypes.h"

#include "engine/Template.h"
#include "guides/GuidePanel1.h"
#include "guides/overlay/EventPermeate.h"
#include "guides/overlay/HollowOutMask.h"

namespace prison {

void RegisterGuidesTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<HollowOutMask>("HollowOutMask", HollowOutMask::ReadTemplateProperties);
    ComponentTypes::Register<EventPermeate>("EventPermeate", EventPermeate::ReadTemplateProperties);
    ComponentTypes::Register<GuidePanel1>("GuidePanel1", GuidePanel1::ReadTemplateProperties);
}

} // namespace prison
