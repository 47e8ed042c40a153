// The trigger on the way out that starts the first-release tutorial step once.
#pragma once

#include "engine/Component.h"

namespace prison {

// A prisoner ("Player") entering while the preference Guide_first_release is not 1 and no panel
// is open broadcasts GuideFirstRelease (102) with his transform, then writes the preference 1.
class FirstReleaseCheck : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace prison
