// The shared test fixture.
#include "support/GameTest.h"

#include "app/GameTypes.h"

namespace prison::testing {

// The game's process-wide state goes with the world's reset and the reset registry; the game's
// types are registered once.
void ResetProcessState(unsigned seed) {
    RegisterGameTypes();
    engine::test::ResetEngineState(seed);
}

void GameTest::resetState() { ResetProcessState(); }

} // namespace prison::testing
