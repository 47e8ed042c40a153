<<<<<<< HEAD
// The production lines' component types that templates may name.
=======
// Registration of the production lines' template types.
>>>>>>> prisoners
#pragma once

namespace prison {

<<<<<<< HEAD
// Registers "ProLine", "ProLineDetailsMgr" and "ProLine1Mgr".."ProLine8Mgr".
=======
>>>>>>> prisoners
void RegisterLinesTypes();

} // namespace prison
