// Test fixture: a fresh world (objects, bus, singletons, clocks, seed), captured log, temp storage.
#pragma once

#include "support/EngineTest.h"

namespace prison::testing {

using engine::test::kTestEpoch;

class GameTest : public engine::test::EngineTest {
protected:
    void resetState() override;
};

// Resets all process-wide state, the engine's and the game's; used by GameTest and by benchmarks.
void ResetProcessState(unsigned seed = 1);

} // namespace prison::testing
