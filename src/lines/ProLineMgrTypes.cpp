// The eight normal line managers as template types, each under its class name.
#include "engine/Template.h"
#include "lines/ProLine1Mgr.h"
#include "lines/ProLine2Mgr.h"
#include "lines/ProLine3Mgr.h"
#include "lines/ProLine4Mgr.h"
#include "lines/ProLine5Mgr.h"
#include "lines/ProLine6Mgr.h"
#include "lines/ProLine7Mgr.h"
#include "lines/ProLine8Mgr.h"

namespace prison {
namespace {

// Makes the eight managers creatable from templates, all through one property reader, since the
// fields it fills belong to their common base NormalPLMgr. The reader takes node paths from the
// template's JSON, resolves them through the context and stores the results in the manager. The
// managers' destructors are defined here as well.
void applyNormalPLMgr(NormalPLMgr& m, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    auto object = [&](const char* key, engine::Ref<engine::GameObject>& out) {
        // Each property is optional: an absent key or a non-string value leaves the field
        // untouched.
        if (auto it = p.find(key); it != p.end() && it->is_string()) out = engine::Ref<engine::GameObject>(ctx.Find(it->get<std::string>()));
    };
    // Read apart from the helper because it needs the Point component on the node, not the node
    // itself.
    if (auto it = p.find("waitPoint"); it != p.end() && it->is_string())
        m.waitPoint = engine::Ref<Point>(ctx.FindComponent<Point>(it->get<std::string>()));
    object("buildIcon", m.buildIcon);
    object("GameSpeedUpEffect", m.GameSpeedUpEffect);
    object("proLineName", m.proLineName);
}

} // namespace

ProLine1Mgr::~ProLine1Mgr() = default;
ProLine2Mgr::~ProLine2Mgr() = default;
ProLine3Mgr::~ProLine3Mgr() = default;
ProLine4Mgr::~ProLine4Mgr() = default;
ProLine5Mgr::~ProLine5Mgr() = default;
ProLine6Mgr::~ProLine6Mgr() = default;
ProLine7Mgr::~ProLine7Mgr() = default;
ProLine8Mgr::~ProLine8Mgr() = default;

ENGINE_COMPONENT_TYPE(ProLine1Mgr, "ProLine1Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine2Mgr, "ProLine2Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine3Mgr, "ProLine3Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine4Mgr, "ProLine4Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine5Mgr, "ProLine5Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine6Mgr, "ProLine6Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine7Mgr, "ProLine7Mgr", applyNormalPLMgr);
ENGINE_COMPONENT_TYPE(ProLine8Mgr, "ProLine8Mgr", applyNormalPLMgr);

} // namespace prison
