// The special station as templates name it; its work point is the model's child "WorkPoint".
#include "lines/SpecProLine.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace prison {
namespace {

void applySpecProLine(SpecProLine& s, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    if (auto it = j.find("workPoint"); it != j.end()) s.workPoint = ctx.FindComponent<Point>(it->get<std::string>());
}

} // namespace

SpecProLine::~SpecProLine() = default;

void SpecProLine::ReadTemplateProperties(SpecProLine& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applySpecProLine(c, j, ctx);
}

} // namespace prison
