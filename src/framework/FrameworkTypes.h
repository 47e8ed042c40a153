// The framework's component types that templates may name.
#pragma once

namespace prison {

// Registers "LocalizationText", "ReConnectPanel" and "securityprotocoltPanel" with their properties.
void RegisterFrameworkTypes();

} // namespace prison
