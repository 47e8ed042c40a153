// The general timer service on the persistent object "NewTool"; its timers survive scene loads.
#pragma once

#include "framework/timers/TimerQueue.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

// Reached through TimerSys::Instance(). Callbacks that touch scene objects should hold them
// through engine::Ref, since a timer may outlive the object.
class TimerSys : public TimerService<ToolsDoSingle<TimerSys>, Timer> {};

} // namespace prison
