// Stand-in of the line panels' manager: remembers which line's panel was asked for.
#include "features/lines/PLPanelMgr.h"

namespace prison {
namespace {

std::vector<int>& requests() {
    static std::vector<int> list;
    return list;
}

} // namespace

void PLPanelMgr::CreatePLPanel(int lineNo) { requests().push_back(lineNo); }
const std::vector<int>& PLPanelMgr::Requests() { return requests(); }
void PLPanelMgr::ClearRequests() { requests().clear(); }

} // namespace prison
