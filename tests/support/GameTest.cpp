// The shared test fixture.
#include "support/GameTest.h"

namespace prison::testing {

// The game's process-wide state goes with the world's reset callbacks.
void ResetProcessState(unsigned seed) { engine::test::ResetEngineState(seed); }

void GameTest::resetState() { ResetProcessState(); }

} // namespace prison::testing
