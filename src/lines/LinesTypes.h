// Registration of the production lines' template types.
#pragma once

namespace prison {

// Registers "BasePLMgr", "SpecProLine", "ProLine", "ProLineDetailsMgr" and "ProLine1Mgr".."ProLine8Mgr" and
// "SpecProLine1Mgr".."SpecProLine4Mgr".
void RegisterLinesTypes();

} // namespace prison
