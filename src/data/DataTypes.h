// The data layer's component types that templates may name.
#pragma once

namespace prison {

// Registers "Point" with its properties.
void RegisterDataTypes();

} // namespace prison
