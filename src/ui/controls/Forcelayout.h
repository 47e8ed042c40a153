// Forces its own rectangle's layout to be rebuilt every frame, and once more after 0.2 s.
#pragma once

#include "engine/Component.h"

namespace prison {

class Forcelayout : public engine::Component {
public:
    float utime = 0; // seconds since it started; 100 once the late rebuild has run
    // How many rebuilds it asked for (for the owner and tests).
    int rebuilds = 0;

    void Start() override;
    void Update() override;

private:
    void Rebuild();
};

} // namespace prison
