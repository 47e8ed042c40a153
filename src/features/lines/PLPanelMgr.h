// The line panels' manager, as far as the rest of the game asks it today: open a line's panel.
#pragma once

#include <vector>

namespace prison {

// Stand-in until the line panels exist: it records each request of the current world, in order.
class PLPanelMgr {
public:
    static void CreatePLPanel(int lineNo);
    static const std::vector<int>& Requests();
    static void ClearRequests();
};

} // namespace prison
