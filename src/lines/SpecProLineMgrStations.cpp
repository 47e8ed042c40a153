// The special line's stations: adding one in its rows, the first build's scene work, the build icon, tier rebuilds.
#include "engine/Transform.h"
#include "engine/presentation/TextMesh.h"
#include "framework/services/AudioMgr.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/text/Localization.h"
#include "lines/SpecProLine.h"
#include "lines/SpecProLineMgr.h"
#include "world/GameCtrl.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {

using engine::GameObject;
using engine::Ref;

namespace {

// Builds a special line's row of stations and rebuilds it for another tier. CreateProLine spawns
// one station, places it relative to the last one standing and, for the first, adds the room and
// the scene work; IsCanAddBuildLine then moves the build icon to the next place. ProlineUpgrade
// clears the row and the room, calls CreateProLine once per former station and begins a new
// cool-down. All of them rely on GetStations for the count and for its last entry, the anchor of
// the next step.
engine::Vector3 positionOf(const engine::Ref<GameObject>& g) {
    return g ? g->transform()->position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

} // namespace

// count is the number of stations that stood before this one, and before must be the list taken
// ahead of the spawn, so that its last entry is the neighbour and not the new station itself.
void SpecProLineMgr::placeStation(SpecProLine* station, int count, const std::vector<SpecProLine*>& before) {
    if (count == 0) {
        if (desc_.pairs) station->SetlookPos(positionOf(lookPoint1));
        return; // the first stays where its model places it
    }
    engine::Transform* t = station->transform();
    const engine::Vector3 own = t->position();
    const engine::Vector3 last = before.back()->transform()->position();
    const lines::StationStep step = lines::NextStationStep(desc_.pairs, count);
    t->setPosition({last.x + step.dx, own.y, last.z + step.dz});
    // The third and fifth stations (counts 2 and 4) share the first one's look point; the second
    // and fourth get the other.
    if (desc_.pairs) station->SetlookPos(positionOf((count == 2 || count == 4) ? lookPoint1 : lookPoint2));
}

void SpecProLineMgr::CreateProLine(bool isCreate) {
    // Taken before the spawn, because the new station becomes a child of the manager and would be
    // counted too.
    const std::vector<SpecProLine*> before = GetStations();
    const int n = static_cast<int>(before.size());
    if (n >= maxLineNum) return;
    const auto [stationPath, roomPath] = CheckBuildPathByLv(lineLevel);
    PoolMgr* pool = PoolMgr::getInstance();
    GameObject* object = pool ? pool->Spawn(stationPath, gameObject()) : nullptr;
    SpecProLine* station = object ? object->GetComponent<SpecProLine>() : nullptr;
    if (!station) return;
    if (PrisonerMgr::Instance) PrisonerMgr::Instance->ComparePLAndPrison();
    placeStation(station, n, before);
    if (n == 0) {
        // A rebuild passes false: the room is spawned again, but the scene hook and the sound
        // search are not repeated.
        if (isCreate) firstBuild();
        SPLRoom = Ref<GameObject>(pool->Spawn(roomPath, gameObject()));
        // A line first built during a boost shows the effect at once instead of waiting for the
        // next boost event.
        if (GameCtrl::IsUpSpeed() && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(true);
    }
    if (buildIcon && buildIcon->activeSelf()) buildIcon->SetActive(false);
    // Must follow placeStation, since the icon's place is measured from the new station's final
    // position.
    IsCanAddBuildLine();
    if (desc_.pairs) showCount(n + 1);
    if (proLineName && !proLineName->activeSelf()) {
        proLineName->SetActive(true);
        ChangeLanguage();
    }
}

void SpecProLineMgr::firstBuild() {
    if (GameCtrl* ctrl = GameCtrl::Instance.get()) {
        switch (desc_.hook) {
        case lines::SpecHook::MoveTwoRoom: ctrl->TestMoveTwoRoom(); break;
        case lines::SpecHook::DelRoom1: ctrl->TestDelRoom1(); break;
        case lines::SpecHook::DelBasket: ctrl->TestDelBasket(); break;
        }
    }
    // Inactive children are searched too, and the source is kept even if sound is off and nothing
    // plays now.
    engine::AudioSource* source = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
    audioSource = Ref<engine::AudioSource>(source);
    AudioMgr* audio = AudioMgr::getInstance();
    if (source && audio && audio->IsSoundOn()) source->Play();
}

// Line 4's display: the first active 3D text under the manager (the scene puts the screen's first).
void SpecProLineMgr::showCount(int count) {
    if (displayScreen && !displayScreen->activeSelf()) displayScreen->SetActive(true);
    if (auto* text = gameObject()->GetComponentInChildren<engine::TextMesh>(false)) text->text = std::to_string(count);
}

void SpecProLineMgr::IsCanAddBuildLine() {
    if (!buildIcon) return;
    // Hidden first, so each early return below leaves no icon.
    buildIcon->SetActive(false);
    const std::vector<SpecProLine*> stations = GetStations();
    const int c = static_cast<int>(stations.size());
    if (c == 0 || c >= maxLineNum) return; // nothing to stand next to, or full
    const engine::Vector3 last = stations.back()->transform()->position();
    const engine::Vector3 own = buildIcon->transform()->position();
    // Same step and count that placeStation will use for the next station, so the icon marks the
    // very place it will take.
    const lines::StationStep step = lines::NextStationStep(desc_.pairs, c);
    buildIcon->transform()->setPosition({last.x + step.dx, own.y, last.z + step.dz});
    buildIcon->SetActive(true);
}

void SpecProLineMgr::ProlineUpgrade() {
    const std::vector<SpecProLine*> stations = GetStations();
    const int n = static_cast<int>(stations.size());
    // Raised before the stations are stopped, so that while it stays set a SetIsCooling call made
    // during the loop returns at once.
    isCooling = true;
    FuncCooling();
    for (int i = n - 1; i >= 0; --i) {
        SpecProLine* s = stations[static_cast<size_t>(i)];
        const Ref<SpecProLine> keep(s);
        s->StopWorkForUpgrade();
        // Stopping the work may destroy the station; the reference tells whether it is still there
        // to take down.
        if (!keep) continue;
        GameObject* object = s->gameObject();
        // CreateProLine counts children, so stations still attached would use up maxLineNum and
        // hide the empty row that brings the room back. With three removed, the calls below count
        // 0, 1 and 2.
        object->SetParent(nullptr, true); // out of the count at once
        GameObject::Destroy(object);
    }
    if (SPLRoom) {
        GameObject::Destroy(SPLRoom.get());
        SPLRoom = nullptr;
    }
    for (int i = 0; i < n; ++i) CreateProLine(false);
    // Cleared only to pass SetIsCooling's guard, which then starts a full cool-down from zero.
    isCooling = false;
    SetIsCooling();
}

} // namespace prison
