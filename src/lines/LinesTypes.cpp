// Registration of the production lines' template types.
#include "lines/LinesTypes.h"

#include "engine/Template.h"
#include "lines/BasePLMgr.h"
#include "lines/SpecProLine.h"

namespace prison {

void RegisterLinesTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<BasePLMgr>("BasePLMgr", BasePLMgr::ReadTemplateProperties);
    ComponentTypes::Register<SpecProLine>("SpecProLine", SpecProLine::ReadTemplateProperties);
}

} // namespace prison
