// The base of the normal line managers, and the one plain instance of it that is the registry of all lines.
#pragma once

#include <string_view>

#include "data/points/Point.h"
#include "lines/BaseMgr.h"

namespace prison {

class Prisoner;

// The normal line managers (ProLine1Mgr..ProLine8Mgr) derive from it and override the
// virtual operations; the base answers 0 stations, an empty queue and takes nobody. The game
// scene's object "BasePLMgr" carries a plain instance, which sets `Instance` when created: the
// registry through which the prisoner manager and others ask about all lines at once.
class BasePLMgr : public lines::BaseMgr {
public:
    ~BasePLMgr() override;
    static void ReadTemplateProperties(BasePLMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static inline engine::Ref<BasePLMgr> Instance;

    int lineNum = 0;
    int lineLevel = -1; // -1 while the line is not built
    int maxLineNum = 9;
    engine::Ref<Point> waitPoint; // where the head of the queue stands
    bool WaitCountFlag = false;   // the queue alarm (registry only)

    std::string_view ClassName() const override { return "BasePLMgr"; }
    // Stations of the line.
    virtual int GetWorkCount() { return 0; }
    // Prisoners in the line's queue.
    virtual int GetWaitPrisonerCount() { return 0; }
    // Seats p at a free station or queues him.
    virtual void ArrangeWork(Prisoner* p) { (void)p; }
    virtual void LineLvUpgrade() {}
    virtual void IsCanAddBuildLine() {}

    // Registry operations, called on Instance.
    // The one queue alarm of all lines: up (37) when a queue first grows past the prisoner
    // manager's iconLimitCount, down (38) when a queue shrinks back to it, whatever the others hold.
    void CheckPLWaitCount(bool increase);
    // Lines 1 to 7 that hold at least one station (line 8 and the special lines not counted).
    int GetTotalCount() const;
    // The same over lines 1 to 7 and the four special lines.
    int GetAllTotalCount() const;

    // The registry instance (a plain BasePLMgr) sets Instance; the line managers do not.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace prison
