// The special station's templates and life: points and effects.
#include "lines/SpecProLine.h"

namespace prison {

SpecProLine::~SpecProLine() = default;

void SpecProLine::ReadTemplateProperties(SpecProLine& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    readStationProperties(c, j, ctx);
}

void SpecProLine::Awake() {
    lookPos = engine::Vector3{0.0f, 0.0f, 0.0f};
    awakeStation();
}

} // namespace prison
