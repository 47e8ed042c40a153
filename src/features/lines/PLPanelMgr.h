// The line panels' manager: opens a line's panel, caches it with its built neighbours and closes them all.
#pragma once

#include <map>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/singletons/BaseMgr.h"

namespace prison {

class PLineBasePanel;

// A plain service (BaseMgr) of the world. `plPanelDic` holds, per economy line (0..10), the panel
// shown and the hidden panels of its built neighbours, of either kind ("UI/PLinePanel" for a
// normal line, "UI/PLinePanelSE" for a special one), all on the Mid layer.
//
// Entries are weak handles: a panel can die without the two closes (the incident tutorial
// clears "mid", a relocation reloads the scene). A destroyed panel removes its own entry, and
// dead entries (destroyed or about to be) are dropped before every lookup, so such a line opens
// again at the next request.
class PLPanelMgr : public BaseMgr<PLPanelMgr> {
public:
    std::map<int, engine::Ref<engine::GameObject>> plPanelDic;

    // Opens line lineNo's panel shown, filled and (normal lines) with the close-up, then
    // pre-creates its built, uncached neighbours hidden. A line already cached is shown again
    // with the log line "异常 , plPanelDic已包含面板ID<n>" and gives nullptr, as does a missing
    // template or a line outside 0..10.
    engine::GameObject* CreatePLPanel(int lineNo);
    // Creates line lineNo's panel filled and hidden, and caches it.
    void PreCreatePanel(int lineNo);
    // Pre-creates line lineNo's panel when the line exists, is built and is not cached.
    void PreCreateIfBuilt(int lineNo);

    // The live cached panel of a line (nullptr when none).
    PLineBasePanel* Find(int lineNo);
    bool IsCached(int lineNo) { return Find(lineNo) != nullptr; }
    // Destroys every cached panel and empties the cache.
    void DestroyAll();
    // A dying panel's own entry goes (an entry of another panel of that line stays).
    void Forget(int lineNo, const engine::GameObject* panel);

    // The line exists (0..10) and is built.
    static bool IsBuilt(int lineNo);

    // The manager when this world has made one; never makes one (for panels torn down with it).
    static PLPanelMgr* Existing() { return instance.find(); }

private:
    void dropDead();
    // The panel of the line's kind, filled; nullptr when the template is missing.
    PLineBasePanel* open(int lineNo, bool bcurshow);
};

} // namespace prison
