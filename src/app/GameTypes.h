// Every component type of the game that templates may name.
#pragma once

namespace prison {

// Registers the types of every game folder; main and the test fixture call it before any
// template is instantiated. Registering again replaces the entries with the same ones.
void RegisterGameTypes();

} // namespace prison
