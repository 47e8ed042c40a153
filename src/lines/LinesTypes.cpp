// Registration of the production lines' template types.
#include "lines/LinesTypes.h"

#include "engine/Template.h"
#include "lines/BasePLMgr.h"
#include "lines/ProLine.h"
#include "lines/ProLineDetailsMgr.h"
#include "lines/ProLine1Mgr.h"
#include "lines/ProLine2Mgr.h"
#include "lines/ProLine3Mgr.h"
#include "lines/ProLine4Mgr.h"
#include "lines/ProLine5Mgr.h"
#include "lines/ProLine6Mgr.h"
#include "lines/ProLine7Mgr.h"
#include "lines/ProLine8Mgr.h"
#include "lines/SpecProLine.h"
#include "lines/SpecProLine1Mgr.h"
#include "lines/SpecProLine2Mgr.h"
#include "lines/SpecProLine3Mgr.h"
#include "lines/SpecProLine4Mgr.h"

namespace prison {

// Binds the type names used in templates to the production lines' component classes, each with the
// function that reads its template properties. The eight normal managers share one reader and the
// four special managers share another, so a property added to a shared reader reaches its whole
// group. The managers' destructors are also defined here, where all their headers are included,
// which gives each of them a single definition in the program.
ProLine1Mgr::~ProLine1Mgr() = default;
ProLine2Mgr::~ProLine2Mgr() = default;
ProLine3Mgr::~ProLine3Mgr() = default;
ProLine4Mgr::~ProLine4Mgr() = default;
ProLine5Mgr::~ProLine5Mgr() = default;
ProLine6Mgr::~ProLine6Mgr() = default;
ProLine7Mgr::~ProLine7Mgr() = default;
ProLine8Mgr::~ProLine8Mgr() = default;
SpecProLine1Mgr::~SpecProLine1Mgr() = default;
SpecProLine2Mgr::~SpecProLine2Mgr() = default;
SpecProLine3Mgr::~SpecProLine3Mgr() = default;
SpecProLine4Mgr::~SpecProLine4Mgr() = default;

// The strings are the keys that templates refer to, so renaming a class must leave its string
// alone. For the normal managers the same text also stands as className in the line table.
void RegisterLinesTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<BasePLMgr>("BasePLMgr", BasePLMgr::ReadTemplateProperties);
    ComponentTypes::Register<SpecProLine>("SpecProLine", SpecProLine::ReadTemplateProperties);
    ComponentTypes::Register<ProLine>("ProLine", ProLine::ReadTemplateProperties);
    ComponentTypes::Register<ProLineDetailsMgr>("ProLineDetailsMgr", ProLineDetailsMgr::ReadTemplateProperties);
    // The reader takes a NormalPLMgr&, which fits all eight because they derive from it. What sets
    // them apart is their table row, not their template properties.
    ComponentTypes::Register<ProLine1Mgr>("ProLine1Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine2Mgr>("ProLine2Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine3Mgr>("ProLine3Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine4Mgr>("ProLine4Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine5Mgr>("ProLine5Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine6Mgr>("ProLine6Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine7Mgr>("ProLine7Mgr", NormalPLMgr::ReadTemplateProperties);
    ComponentTypes::Register<ProLine8Mgr>("ProLine8Mgr", NormalPLMgr::ReadTemplateProperties);
    // Same pattern as above: the shared reader belongs to the base class SpecProLineMgr.
    ComponentTypes::Register<SpecProLine1Mgr>("SpecProLine1Mgr", SpecProLineMgr::ReadTemplateProperties);
    ComponentTypes::Register<SpecProLine2Mgr>("SpecProLine2Mgr", SpecProLineMgr::ReadTemplateProperties);
    ComponentTypes::Register<SpecProLine3Mgr>("SpecProLine3Mgr", SpecProLineMgr::ReadTemplateProperties);
    ComponentTypes::Register<SpecProLine4Mgr>("SpecProLine4Mgr", SpecProLineMgr::ReadTemplateProperties);
}

} // namespace prison
