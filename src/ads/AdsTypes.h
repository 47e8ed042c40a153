// The ads folder's component types that templates may name.
#pragma once

namespace prison {

// Registers "WecPanel".
void RegisterAdsTypes();

} // namespace prison
