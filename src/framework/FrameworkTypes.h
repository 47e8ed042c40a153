// The framework's component types that templates may name.
#pragma once

namespace prison {

// Registers "LocalizationText", "ReConnectPanel", "securityprotocoltPanel" and "PoolMgr".
void RegisterFrameworkTypes();

} // namespace prison
