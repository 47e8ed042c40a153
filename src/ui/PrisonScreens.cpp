// Stand-ins until the camera controller and the gate and idle-prisoner panels exist: nothing visible happens.
#include "ui/PrisonScreens.h"

namespace prison::screens {

void StopFollow() {}
void ShowGatePanel() {}
void ShowPrisonIdlePanel() {}

} // namespace prison::screens
