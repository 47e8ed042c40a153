// The special line managers' base: its stations are the children that carry a SpecProLine.
#include "lines/BaseSPLMgr.h"

#include "engine/GameObject.h"

namespace prison {

BaseSPLMgr::~BaseSPLMgr() = default;

const std::vector<SpecProLine*>& BaseSPLMgr::stations() {
    if (stationScan_.Read(*gameObject(), false))
        sProLines.assign(stationScan_.found().begin(), stationScan_.found().end());
    return stationScan_.found();
}

void BaseSPLMgr::OnPLlineBuild(int plNum) {
    if (plNum == lineNum) CreateProLine(true);
}

void BaseSPLMgr::OnProductLineLvUpgrade(int plNum, int plLv) {
    if (plNum != lineNum) return;
    lineLevel = plLv;
    LineLvUpgrade();
    IsCanAddBuildLine();
}

} // namespace prison
