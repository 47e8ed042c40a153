// The cell block: berths for prisoners sent to bed, arrivals at the beds, and the building of beds and cells.
#include "world/facilities/CellMgr.h"

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/PrisonScreens.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

// Reserves a berth of the bed, the preferred one first; its kind (1 lower, 2 upper) or 0.
int reserveBerth(CellBed& bed, bool lowerFirst) {
    // Each branch sets the flag and returns the kind through the comma operator. With lowerFirst
    // and the lower berth taken, the upper one is tried next, so 0 means that both are reserved.
    if (lowerFirst && !bed.isDownOrder) return bed.isDownOrder = true, 1;
    if (!bed.isUpOrder) return bed.isUpOrder = true, 2;
    if (!bed.isDownOrder) return bed.isDownOrder = true, 1;
    return 0;
}

// The prisoner leaves the cell block at once: to the release, through the prisoner manager.
void handOver(Prisoner* p, const char* why) {
    engine::Debug::LogError(why);
    // Cleared before the event goes out, so its listeners see a prisoner without a berth kind.
    p->OrderCellBedType = 0;
    EventCenter::Send<EventDefine::CellFinishedSendToPM>(p);
}

} // namespace

void CellMgr::Awake() {
    Instance = engine::Ref<CellMgr>(this);
    if (engine::Transform* t = transform()->Find("buildIcon")) buildIcon = t->gameObject();
    GetCellLevel();
    subscriptions_.Listen<EventDefine::ArrangePrisonToCell>(this, &CellMgr::ArrangePrisonToCell);
    subscriptions_.Listen<EventDefine::ArriveTheCell>(this, &CellMgr::ArriveTheCell);
    subscriptions_.Listen<EventDefine::JailCeilUpgrade>(this, &CellMgr::OnJailCeilUpgrade);
}

void CellMgr::OnDestroy() { subscriptions_.Clear(); }

void CellMgr::readCells() {
    const uint64_t version = gameObject()->subtreeVersion();
    if (cellsRead_ && cellsVersion_ == version) return;
    cellsRead_ = true;
    cellsVersion_ = version;
    cells.clear();
    for (Cell* c : gameObject()->GetComponentsInChildren<Cell>()) cells.emplace_back(c);
}

// Without a GameDataMgr the last known level is kept, which is 0 at first.
int CellMgr::GetCellLevel() {
    if (GameDataMgr* g = GameDataMgr::Instance.get()) cellLevel = g->GetLvOfCeil();
    return cellLevel;
}

void CellMgr::ArrangePrisonToCell(Prisoner* p) {
    if (!p) return;
    readCells();
    p->OrderCellBedType = 0;
    if (cells.empty()) return handOver(p, "CellMgr: no cell, the prisoner goes on to the release at once");
    const int n = static_cast<int>(cells.size());
    for (int ci : FuncUtil::GetRandomSequence(n, n)) {
        Cell* cell = cells[ci].get();
        if (cell->IsCellFull()) continue;
        // IsCellFull has just called ReadBeds, so cellBeds is current and can be used directly. A
        // cell without beds counts as full and does not get this far.
        const auto beds = cell->cellBeds;
        const int nb = static_cast<int>(beds.size());
        for (int bi : FuncUtil::GetRandomSequence(nb, nb)) {
            CellBed* bed = beds[bi].get();
            // A coin toss picks the berth to try first: below 0.5 the lower, otherwise the upper.
            // If only one berth is free, reserveBerth takes it either way.
            const int kind = reserveBerth(*bed, engine::Random::value() < 0.5f);
            if (kind == 0) continue;
            p->OrderCellBedType = kind;
            p->setNextPoint(bed->workPoint.get());
            return;
        }
    }
    // Every berth reserved: he waits hidden at the first bed of a random cell.
    Cell* cell = cells[engine::Random::Range(0, n)].get();
    const auto& beds = cell->ReadBeds();
    if (beds.empty()) return handOver(p, "CellMgr: a cell without beds, the prisoner goes on to the release at once");
    // Kind 3 reserves nothing. On arrival CellBed::ShowImage looks for a berth at this bed again,
    // and only if both are still reserved does he wait hidden there.
    p->OrderCellBedType = 3;
    p->setNextPoint(beds.front()->workPoint.get());
}

void CellMgr::ArriveTheCell(Prisoner* p) {
    if (!p) return;
    // The arrival point leads to the bed through ownGameObj; a prisoner with no arrival point, or
    // with a point that has no owner, is ignored.
    const Point* at = p->ArriveSavePoint.get();
    const engine::GameObject* owner = at ? at->ownGameObj.get() : nullptr;
    if (!owner) return;
    readCells();
    for (const auto& cell : cells)
        for (const auto& bed : cell->ReadBeds())
            if (bed->gameObject() == owner) bed->ShowImage(p);
}

void CellMgr::OnJailCeilUpgrade(int /*cellLv*/) {
    const int builds = GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::CellBuildCount, 0);
    if (builds >= kMaxBuilds) return;
    CreateCell();
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::CellBuildCount, builds + 1);
}

void CellMgr::CreateCell() {
    PoolMgr* pool = PoolMgr::Instance.get();
    if (!pool) return;
    readCells();
    if (cells.empty()) {
        if (!pool->Spawn(kCellPath, gameObject())) return;
        if (buildIcon) buildIcon->SetActive(true);
    } else {
        // Builds alternate on the last cell: one bed means it gets its second, two mean a new
        // cell. With a cell model that holds one bed, cell k arrives with build 2k - 1, so cell 8
        // comes at build 15 and its second bed at build 16, the limit in kMaxBuilds.
        Cell* last = cells.back().get();
        const int beds = last->GetCellBedCount();
        if (beds == 1) {
            // The first bed is the reference, so the second lands 4.4 along z from it, wherever
            // the cell stands.
            const engine::Vector3 first = last->GetFirstBedPosition();
            engine::GameObject* bed = pool->Spawn(kBedPath, last->gameObject());
            if (!bed) return;
            bed->setName("cellBed_2");
            bed->transform()->setPosition(first + engine::Vector3{0, 0, kBedStep});
        } else if (beds == 2) {
            engine::GameObject* cell = pool->Spawn(kCellPath, gameObject());
            if (!cell) return;
            cell->transform()->setPosition(last->transform()->position() - engine::Vector3{kCellStep, 0, 0});
            cell->transform()->setRotation(transform()->rotation());
            if (buildIcon) {
                buildIcon->transform()->Translate({-kCellStep, 0, 0});
                // The vector still holds the reading from before the spawn: with 7 cells in it,
                // the one just built is the eighth and last, so the icon is hidden.
                if (cells.size() == kMaxCells - 1) buildIcon->SetActive(false);
            }
        } else {
            return;
        }
    }
    // The early returns above skip this call, so it runs only after a bed or a cell was added.
    if (PrisonerMgr* pm = PrisonerMgr::Instance.get()) pm->UpdateWaits();
}

void CellMgr::OnClickCellArea() { screens::ShowJailCeilPanel(); }

} // namespace prison
