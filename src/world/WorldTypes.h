// The prison's component types that templates may name.
#pragma once

namespace prison {

// Registers "GameCtrl" (with its scene fields) and "Fence".
void RegisterWorldTypes();

} // namespace prison
