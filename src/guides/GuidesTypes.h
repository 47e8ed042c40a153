// The tutorial's component types that templates may name.
#pragma once

namespace prison {

// Registers "GuidePanel1".
void RegisterGuidesTypes();

} // namespace prison
