// The ads folder's component types that templates may name.
#pragma once

namespace prison {

// Registers the facade, the welcome-back panel, the boost cycle and the boost offer panels.
void RegisterAdsTypes();

} // namespace prison
