// The production lines' component types that templates may name.
#pragma once

namespace prison {

// Registers "BasePLMgr", "SpecProLine", "ProLine", "ProLineDetailsMgr" and "ProLine1Mgr".."ProLine8Mgr".
void RegisterLinesTypes();

} // namespace prison
