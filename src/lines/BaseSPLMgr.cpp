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

} // namespace prison
