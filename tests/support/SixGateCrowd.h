// Fixture of the six-gate scene: the compact prison with six gates and 300 prisoners who go back to the shortest
// gate queue whenever a gate finishes them (the prison benchmark and the world trace play it).
#pragma once

#include "engine/Driver.h"

namespace prison::testing {

// In a fresh world whose save folder is set: builds the compact scene with six boosted gates, no
// vans and no prisoner manager (no admissions), puts 300 prisoners in the gate queues and plays
// 20 s. False when the scene did not build.
bool BuildSixGateCrowd(engine::Driver& driver);
// Stops sending finished prisoners back (before the world is reset).
void EndSixGateCrowd();

} // namespace prison::testing
