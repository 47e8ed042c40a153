// Until the vending machines' manager is part of this build, a line's first build adds no machine.
#include "lines/VendingMachineCall.h"

namespace prison::lines {

void CreateVendingMachine() {}

} // namespace prison::lines
