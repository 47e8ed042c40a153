// The ads folder's component types that templates may name.
#pragma once

namespace prison {

// Registers "WecPanel" and "MyMetaVelm".
void RegisterAdsTypes();

} // namespace prison
