// The incident fight's manager on "NewTool": the dispatched guards on their way and those to send back to patrol.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

class SpecPG;
class SqpathManager;

class FightManger : public ToolsDoSingle<FightManger> {
public:
    engine::Ref<SqpathManager> sqMgr;
    std::vector<engine::Ref<SpecPG>> cacheSpecPgLst; // dispatched, not yet sent running
    std::vector<engine::Ref<SpecPG>> changeStateLst; // dispatched, back to patrol when the incident ends
    bool isDofollow = false;                         // the camera follows the front-runner

    bool IsDofollow() const { return isDofollow; }
    // The loading scene's start: keeps the special-character manager.
    void Init();
    // Every guard of changeStateLst back to Patrol: at once, or after a walk to its TestPoint when
    // its incident point's name ends in "61", "62", "63", "60", "70", "50" or "41". Empties the list.
    void ChangeStateParol();
    void ClearCacheSpecLst() { cacheSpecPgLst.clear(); }
};

} // namespace prison
