// A special (batch) line's workstation: what the prisoner manager reserves when it sends a prisoner there.
#pragma once

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/Template.h"

namespace prison {

class Prisoner;

// The station's work cycle belongs to the special lines; the prisoner manager only reserves
// a station (isOrder, savePrisoner) and sends the prisoner to its workPoint.
class SpecProLine : public engine::Component {
public:
    ~SpecProLine() override;
    static void ReadTemplateProperties(SpecProLine& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    bool isOrder = false;               // reserved or busy
    engine::Ref<Prisoner> savePrisoner; // the prisoner sent or working here
    engine::Ref<Point> workPoint;       // where he works
};

} // namespace prison
