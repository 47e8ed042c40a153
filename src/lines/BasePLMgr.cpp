// The normal line managers' base: the registry instance sets itself as Instance.
#include "lines/BasePLMgr.h"

#include "engine/Template.h"

namespace prison {
namespace {

// Reads a line manager's queue point from its template and maintains the registry pointer, which
// Awake sets and OnDestroy clears.
void applyBasePLMgr(BasePLMgr& m, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    if (auto it = j.find("waitPoint"); it != j.end()) m.waitPoint = ctx.FindComponent<Point>(it->get<std::string>());
}

} // namespace

BasePLMgr::~BasePLMgr() = default;

void BasePLMgr::ReadTemplateProperties(BasePLMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyBasePLMgr(c, j, ctx);
}

void BasePLMgr::Awake() {
    // ClassName is virtual, so a line manager reporting its own name does not replace the
    // registry.
    if (ClassName() == "BasePLMgr") Instance = this;
}

void BasePLMgr::Start() {
    if (Instance.get() == this) WaitCountFlag = false;
}

void BasePLMgr::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

} // namespace prison
