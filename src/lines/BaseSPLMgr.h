// The base of the four special (batch) line managers: cooling and working state, and their stations.
#pragma once

#include <string_view>
#include <vector>

#include "lines/BaseMgr.h"
#include "lines/ChildComponentScan.h"
#include "lines/SpecProLine.h"

namespace prison {

// SpecProLine1Mgr..SpecProLine4Mgr derive from it. The prisoner manager passes over a line
// that cools (isCooling) or runs a batch (isWorking) and otherwise reserves its first station
// that is not reserved, in hierarchy order.
class BaseSPLMgr : public lines::BaseMgr {
public:
    ~BaseSPLMgr() override;

    int lineNum = 0;
    int lineLevel = -1;
    int maxLineNum = 6;
    std::vector<engine::Ref<SpecProLine>> sProLines; // the stations as last read
    float coolingTime = 0.0f;
    float workingTime = 0.0f;
    float tempTime = 0.0f;
    bool isCooling = true;
    bool isWorking = false;

    std::string_view ClassName() const override { return "BaseSPLMgr"; }
    // Stations of the line (the base counts its SpecProLine children).
    virtual int GetWorkCount() { return static_cast<int>(stations().size()); }
    virtual void LineLvUpgrade() {}
    virtual void IsCanAddBuildLine() {}

    // A station more when plNum is this line (PLLineBuild, PLNumAdd).
    void OnPLlineBuild(int plNum);
    // The new level when plNum is this line (PLLineLvUp), then LineLvUpgrade and IsCanAddBuildLine.
    void OnProductLineLvUpgrade(int plNum, int plLv);

    // The stations: child objects carrying a SpecProLine, in hierarchy order, read again when
    // the children changed (and kept in sProLines).
    std::vector<SpecProLine*> GetStations() { return stations(); }
    bool HasStations() { return !stations().empty(); }

private:
    ChildComponentScan<SpecProLine> stationScan_;
    const std::vector<SpecProLine*>& stations(); // GetStations without the copy
};

} // namespace prison
