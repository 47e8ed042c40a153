// The special guard's states; the incident mode sets Patrol, Run2Evt and Wait by these fixed values.
#pragma once

#include <cstdint>

namespace prison {

enum class SuperHeroState : int32_t {
    None = 0,
    Patrol = 1,
    Run2Catch = 2,  // capture game only: no state object
    Run2Target = 3, // capture game only: no state object
    Wave = 4,       // no state object
    Run2Evt = 5,
    Wait = 6,
};

} // namespace prison
