// The one call of the lines into the vending machines: the first builds of lines 3, 5 and 7 add a machine.
#pragma once

namespace prison::lines {

// VendingMachineMgr.createVM on the scene's vending-machine manager, if there is one.
void CreateVendingMachine();

} // namespace prison::lines
