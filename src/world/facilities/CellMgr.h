// The cell block: gives each prisoner sent to bed a berth, builds a bed or a cell at each cell upgrade.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/events/EventCenter.h"
#include "world/facilities/Cell.h"

namespace prison {

class Prisoner;

// One per game scene; sets `Instance`, reads the cell level and listens to
// ArrangePrisonToCell (50), ArriveTheCell (51) and JailCeilUpgrade (18) from creation until
// destroyed. Its child "buildIcon" is the icon beside the last cell. Builds go: first cell
// (one bed), its second bed, the next cell 5.65 toward -x, its second bed ... up to 8 cells of
// 2 beds (16 builds, the preference CellBuildCount). Cells are not saved: the rebuild calls
// CreateCell once per recorded build.
class CellMgr : public engine::Component {
public:
    static inline engine::Ref<CellMgr> Instance;
    static constexpr const char* kCellPath = "Prefabs/Building/Cell";
    static constexpr const char* kBedPath = "Prefabs/Building/CellBed";
    static constexpr int kMaxBuilds = 16;
    static constexpr int kMaxCells = 8;
    static constexpr float kCellStep = 5.65f; // each new cell this far toward -x
    static constexpr float kBedStep = 4.4f;   // the second bed this far along +z from the first

    std::vector<engine::Ref<Cell>> cells; // the last reading, building order (kept while the subtree is unchanged)
    int cellLevel = 0;                    // 0-based, from the game state
    engine::Ref<engine::GameObject> buildIcon;

    int CellLevel() const { return cellLevel; }

    void Awake() override;
    void OnDestroy() override;

    // Bus handlers.
    // Gives p a berth in a random cell that is not full (a random bed, a random berth
    // preference), or, with every berth reserved, sends him to the first bed of a random cell
    // to wait hidden. With no cell at all he is logged and handed over at once.
    void ArrangePrisonToCell(Prisoner* p);
    // Every bed whose object owns p's arrival point takes him.
    void ArriveTheCell(Prisoner* p);
    // Builds once more while fewer than 16 builds are recorded.
    void OnJailCeilUpgrade(int cellLv);

    // Adds the next bed or cell, then lets the prisoner manager admit queued prisoners.
    void CreateCell();
    // The cell level, read again from the game state.
    int GetCellLevel();
    // Opens the cell panel (the camera calls it for a tap on "CellTag").
    void OnClickCellArea();

private:
    void readCells();

    EventCenter::Subscriptions subscriptions_;
    uint64_t cellsVersion_ = 0; // the subtree version of the last reading
    bool cellsRead_ = false;
};

} // namespace prison
