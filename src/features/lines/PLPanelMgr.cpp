// Stand-in of the line panels' manager: remembers which line's panel was asked for.
#include "features/lines/PLPanelMgr.h"

#include "engine/WorldLocal.h"

namespace prison {
namespace {

std::vector<int>& requests() {
    static engine::WorldLocal<std::vector<int>> list;
    return list.get();
}

} // namespace

void PLPanelMgr::CreatePLPanel(int lineNo) { requests().push_back(lineNo); }
const std::vector<int>& PLPanelMgr::Requests() { return requests(); }
void PLPanelMgr::ClearRequests() { requests().clear(); }

} // namespace prison
