// The normal line's stations: adding one on the grid, the first build's scene work, model tiers and rebuilds.
#include <algorithm>

#include "data/state/GameDataMgr.h"
#include "engine/Transform.h"
#include "framework/services/AudioMgr.h"
#include "framework/singletons/PoolMgr.h"
#include "lines/NormalPLMgr.h"
#include "world/GameCtrl.h"
#include "world/facilities/VendingMachineMgr.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {

using engine::GameObject;
using engine::Ref;

// Adds stations to a normal line, places them on its grid and rebuilds them when the model tier
// changes. The manager's child objects are the real list of stations; this method rescans them
// when they changed and mirrors the result into proLines. CreateProLine spawns one station, and
// for the first one also does the line's scene work, then offers it to the queue and moves the
// build icon. ProlineUpgrade removes all stations and calls CreateProLine as many times again.
// Code that changes the children while looping works on the copy from GetStations, since the
// reference returned here is to the scan's own list.
const std::vector<ProLine*>& NormalPLMgr::stations() {
    if (stationScan_.Read(*gameObject(), true))
        proLines.assign(stationScan_.found().begin(), stationScan_.found().end());
    return stationScan_.found();
}

std::string NormalPLMgr::CheckBuildPathByLv(int level) const {
    if (!desc_.tiers) return std::string(desc_.modelStem);
    return std::string(desc_.modelStem) + std::to_string(lines::ModelTier(level));
}

void NormalPLMgr::placeStation(GameObject* station, int count, engine::Vector3 last) {
    engine::Transform* t = station->transform();
    const engine::Vector3 own = t->position();
    if (count == 0) {
        t->setPosition({desc_.firstX, own.y, desc_.firstZ});
        return;
    }
    if (count == 3 || count == 6)
        t->setPosition({last.x + desc_.newRowX, own.y, last.z + desc_.newRowZ});
    else
        t->setPosition({last.x + desc_.rowStep, own.y, last.z});
}

void NormalPLMgr::CreateProLine(bool isCreate) {
    const std::vector<ProLine*> before = GetStations();
    const int n = static_cast<int>(before.size());
    // A full line ignores the request before anything is spawned.
    if (n >= maxLineNum) return;
    // Read now: counting the stations below already sees the new one.
    const engine::Vector3 last = n > 0 ? before.back()->transform()->position() : engine::Vector3{};
    PoolMgr* pool = PoolMgr::getInstance();
    GameObject* station = pool ? pool->Spawn(CheckBuildPathByLv(lineLevel), gameObject()) : nullptr;
    if (!station) return;
    if (PrisonerMgr::Instance) PrisonerMgr::Instance->ComparePLAndPrison();
    if (n == 0) {
        // A rebuild passes false, so the walls, floor and fences of the first build are not done a
        // second time.
        if (isCreate) firstBuild();
        placeStation(station, 0, last);
        // The boost event skips a line without stations, so a boost already running is picked up
        // here.
        if (GameCtrl::IsUpSpeed() && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(true);
    } else {
        placeStation(station, n, last);
    }
    ProLine* added = station->GetComponent<ProLine>();
    // A new station is treated like one that just came free: the queue's head gets it and the
    // others move up.
    if (added && !waitPrisoners.empty()) FinishedWork(added);
    if (buildIcon && buildIcon->activeSelf()) buildIcon->SetActive(false);
    // Has to follow placeStation, because the icon's spot is worked out from the last station's
    // position.
    IsCanAddBuildLine();
    showName();
}

void NormalPLMgr::firstBuild() {
    const lines::FirstBuild& f = desc_.first;
    GameCtrl* ctrl = GameCtrl::Instance.get();
    PoolMgr* pool = PoolMgr::getInstance();
    if (ctrl && f.moveWall) ctrl->TestMoveWall();
    if (ctrl && f.delCactus == 1) ctrl->TestDelCactus1();
    if (ctrl && f.delCactus == 2) ctrl->TestDelCactus2();
    if (ctrl && f.delCactus == 3) ctrl->TestDelCactus3();
    if (ctrl && f.activeCook == 2) ctrl->ActiveCook2();
    if (ctrl && f.activeCook == 3) ctrl->ActiveCook3();
    if (pool && f.floorShiftX >= 0.0f) {
        const int lv = GameDataMgr::Instance ? GameDataMgr::Instance->GetJailConstructLv() : 0;
        if (GameObject* floor = pool->Spawn(kFloorStem + std::to_string(lv + 1), gameObject()))
            floor->transform()->Translate({-f.floorShiftX, 0.0f, 0.0f});
    }
    if (pool && !f.areaPiece.empty()) pool->Spawn(std::string(f.areaPiece), gameObject());
    if (ctrl && f.delFence) ctrl->TestDelFence();
    if (f.createVM && VendingMachineMgr::Instance) VendingMachineMgr::Instance->createVM();
    if (pool && f.fence) {
        if (GameObject* piece = pool->Spawn(kFencePath, gameObject())) {
            const engine::Vector3 own = piece->transform()->position();
            piece->transform()->setPosition({f.fenceX, own.y, f.fenceZ});
            if (f.keepFence) fence = Ref<GameObject>(piece);
        }
    }
    if (!desc_.sound) return;
    // The ambient loop: line 1's own source under the manager, the others' on their area object.
    engine::AudioSource* source = nullptr;
    if (desc_.ambient.empty()) {
        source = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
    } else if (GameObject* area = GameObject::FindIncludingInactive(desc_.ambient)) {
        source = area->GetComponentInChildren<engine::AudioSource>(true);
    }
    audioSource = Ref<engine::AudioSource>(source);
    AudioMgr* audio = AudioMgr::getInstance();
    if (source && audio && audio->IsSoundOn()) source->Play();
}

void NormalPLMgr::IsCanAddBuildLine() {
    if (!buildIcon) return;
    if (desc_.sound) buildIcon->SetActive(false); // line 8 moves its icon without hiding it first
    const std::vector<ProLine*> stations = GetStations();
    const int n = static_cast<int>(stations.size());
    // With no station there is no position to measure from, so the icon is not placed; on a full
    // line it is hidden.
    if (n >= maxLineNum || n == 0) {
        if (n >= maxLineNum) buildIcon->SetActive(false);
        return;
    }
    const engine::Vector3 last = stations.back()->transform()->position();
    const engine::Vector3 own = buildIcon->transform()->position();
    // This must follow the same row rule as placeStation, or the icon would mark a different spot
    // from the one where the next station appears.
    const bool newRow = n == 3 || n == 6;
    buildIcon->transform()->setPosition(
        {last.x + (newRow ? desc_.newRowX : desc_.rowStep), own.y, last.z + (newRow ? desc_.newRowZ : 0.0f)});
    buildIcon->SetActive(true);
}

void NormalPLMgr::ProlineUpgrade() {
    const std::vector<ProLine*> stations = GetStations();
    const int n = static_cast<int>(stations.size());
    // Works from the last station to the first on a copied list, as the children change with each
    // pass.
    for (int i = n - 1; i >= 0; --i) {
        ProLine* s = stations[static_cast<size_t>(i)];
        const Ref<ProLine> keep(s);
        s->StopWorkForUpgrade(); // may re-arrange a prisoner into this line (stations detached so far do not count)
        // Stopping the work sends events whose handlers may remove the station; the reference then
        // reads empty and the raw pointer must not be used.
        if (!keep) continue;
        GameObject* object = s->gameObject();
        // Detaching takes the station out of the child scan at once, so the rebuild counts from
        // zero however late the object is really destroyed.
        object->SetParent(nullptr, true);
        GameObject::Destroy(object);
    }
    // The first call finds no stations and starts at the line's first spot again, and the
    // following ones fill the grid in order with the new level's model.
    for (int i = 0; i < n; ++i) CreateProLine(false);
}

} // namespace prison
