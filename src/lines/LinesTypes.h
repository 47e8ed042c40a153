<<<<<<< HEAD
// Registration of the production lines' template types.
=======
// The production lines' component types that templates may name.
>>>>>>> lines
#pragma once

namespace prison {

<<<<<<< HEAD
=======
// Registers "ProLine", "ProLineDetailsMgr" and "ProLine1Mgr".."ProLine8Mgr".
>>>>>>> lines
void RegisterLinesTypes();

} // namespace prison
