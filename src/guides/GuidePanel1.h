// First step of the new-player tutorial: takes over the screen while the step shows.
#pragma once

#include "engine/Component.h"

namespace prison {

// On the panel "Guide/GuidePanel1" (System layer), made from the template "UI/Guide/GuidePanel1". When it starts it
// marks the guide's own interface as showing (GameDataMgr::bInGuideUIStage), writes 0 to `UserGuideComplete` and hides
// the bottom and top UI canvases.
class GuidePanel1 : public engine::Component {
public:
    void Start() override;
};

} // namespace prison
