// The general timer service on the persistent object "NewTool"; its timers survive scene loads.
#pragma once

#include "framework/timers/TimerQueue.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

// Reached through TimerSys::Instance(). A timer may outlive the objects its callback touches:
// bind it to its owner (the AddTimer form taking an owner), or hold them through engine::Ref.
class TimerSys : public TimerService<ToolsDoSingle<TimerSys>, Timer> {};

} // namespace prison
