// Registration of the tutorial's template types.
#include "guides/GuidesTypes.h"

#include "engine/Template.h"
#include "guides/GuidePanel1.h"

namespace prison {

void RegisterGuidesTypes() { engine::ComponentTypes::Register<GuidePanel1>("GuidePanel1"); }

} // namespace prison
