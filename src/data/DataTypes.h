// The data layer's component types that templates may name.
#pragma once

namespace prison {

// Registers "Point" with its properties, and the scene managers "GameDataMgr" and "PLDataMgr".
void RegisterDataTypes();

} // namespace prison
