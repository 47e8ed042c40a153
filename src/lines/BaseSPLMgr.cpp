// The special line managers' base: its stations are the children that carry a SpecProLine.
#include "lines/BaseSPLMgr.h"

#include "engine/GameObject.h"

namespace prison {

BaseSPLMgr::~BaseSPLMgr() = default;

std::vector<SpecProLine*> BaseSPLMgr::GetStations() {
    std::vector<SpecProLine*> out;
    sProLines.clear();
    for (engine::GameObject* child : gameObject()->children())
        if (SpecProLine* s = child->GetComponent<SpecProLine>()) {
            out.push_back(s);
            sProLines.emplace_back(s);
        }
    return out;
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
