// The gate choice for each new prisoner, building gates, and the vans' gate flag.
#include "world/facilities/GateMgr.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/PrisonScreens.h"
#include "world/facilities/Gate.h"
#include "world/prisoners/Prisoner.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

constexpr engine::Vector3 kFirstGate{46.07228f, 1.804167f, -3.04f};
// Added to the z of the last gate: the second gate stands at z = -3.04 + 4.44 = 1.40 while the
// first is still where it was built.
constexpr float kGateStep = 4.44f;

void applyGateMgr(GateMgr& m, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    // A key missing from the template leaves its field as it is. `GateWall` is replaced as a
    // whole, and its order counts: entry 0 is hidden with the second gate, entry 1 with the third.
    if (auto it = j.find("GateWall"); it != j.end()) {
        m.GateWall.clear();
        for (const auto& path : *it) m.GateWall.emplace_back(ctx.Find(path.get<std::string>()));
    }
    if (auto it = j.find("audioSource"); it != j.end())
        m.audioSource = ctx.FindComponent<engine::AudioSource>(it->get<std::string>());
    engine::ReadProperty(j, "limitWaitPrisoners", m.limitWaitPrisoners);
    engine::ReadProperty(j, "stopCarCounts", m.stopCarCounts);
}

} // namespace

GateMgr::~GateMgr() = default;

void GateMgr::ReadTemplateProperties(GateMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyGateMgr(c, j, ctx);
}

void GateMgr::Awake() { Instance = this; }

void GateMgr::Start() {
    subscriptions_.Listen<EventDefine::ArrangePrisonToGate>(this, &GateMgr::ArrangePrisonToGate);
    subscriptions_.Listen<EventDefine::ArriveTheGate>(this, &GateMgr::SetGateShow);
    subscriptions_.Listen<EventDefine::GateBuild>(this, &GateMgr::OnGateBuild);
}

void GateMgr::OnDestroy() {
    subscriptions_.Clear();
    // Cleared only while it still points here, so a manager that has since set itself as
    // `Instance` is kept.
    if (Instance.get() == this) Instance = nullptr;
}

const std::vector<Gate*>& GateMgr::currentGates() const {
    gateScan_.Read(*gameObject(), false);
    return gateScan_.found();
}

std::vector<Gate*> GateMgr::gates() const { return currentGates(); }

// An idle gate takes the prisoner straight to its work point; otherwise he joins the shortest
// queue, and he is destroyed when there is no gate or that queue is full.
void GateMgr::ArrangePrisonToGate(Prisoner* p) {
    if (!p) return;
    std::vector<Gate*> all = gates();
    for (Gate* g : all) {
        if (g->waitPrisoners.empty() && !g->isOrder) {
            // Reserved now, not on arrival: the next prisoner arranged while this one is still
            // walking must pass over this gate.
            g->isOrder = true;
            p->setNextPoint(g->workPoint.get());
            return;
        }
    }
    // Has to come before `all.front()` below, which needs at least one gate.
    if (all.empty()) {
        engine::Debug::LogError("GateMgr: no gate for a new prisoner");
        engine::GameObject::Destroy(p->gameObject());
        return;
    }
    // Shortest queue first; equal queues keep the building order.
    for (size_t i = 1; i < all.size(); ++i)
        for (size_t k = i; k > 0 && all[k]->waitPrisoners.size() < all[k - 1]->waitPrisoners.size(); --k)
            std::swap(all[k], all[k - 1]);
    Gate* g = all.front();
    const int length = static_cast<int>(g->waitPrisoners.size());
    // The front queue is the shortest, so once it has reached the limit the others have too.
    if (length >= limitWaitPrisoners) {
        engine::GameObject::Destroy(p->gameObject());
        return;
    }
    if (length == 0) {
        if (!g->isOrder) {
            g->isOrder = true;
            p->setNextPoint(g->workPoint.get());
            return;
        }
        // The first in a queue stands on the wait point itself; `Gate::CheckWaitPrisoners` calls
        // him to the work point later.
        g->waitPrisoners.emplace_back(p);
        p->setNextPoint(g->waitPoint.get());
        EventCenter::Send<EventDefine::GateWaitPrisonerCountChange>(g->gateNum, 1);
        return;
    }
    // The line grows along +x, 1 unit a head, from the last prisoner's assigned position, or from
    // the wait point if his reference is empty. `Gate::CheckWaitPrisoners` uses the same spacing
    // when it moves the line up.
    Prisoner* last = g->waitPrisoners.back().get();
    const engine::Vector3 at = last ? last->GetAssignPosition() : g->waitPoint->transform()->position();
    g->waitPrisoners.emplace_back(p);
    p->setNextPosition({at.x + 1.0f, p->transform()->position().y, at.z}, "-x");
    const int now = length + 1;
    EventCenter::Send<EventDefine::GateWaitPrisonerCountChange>(g->gateNum, now);
    // `gateFlag` limits this to one call: with the default of 10 the tenth prisoner stops the
    // vans, the eleventh changes nothing. `CheckAllGateWaits` sets the flag again.
    if (now >= stopCarCounts && gateFlag) {
        gateFlag = false;
        if (CarMgr::Instance) CarMgr::Instance->SetGateFlag(false);
    }
}

void GateMgr::SetGateShow(Prisoner* p) {
    if (!p || !p->ArriveSavePoint) return;
    engine::GameObject* owner = p->ArriveSavePoint->ownGameObj.get();
    if (!owner) return;
    // One gate a child, so one at most stands on the owner: found first, told after the walk.
    Gate* at = nullptr;
    for (Gate* g : currentGates())
        if (g->gameObject() == owner) {
            at = g;
            break;
        }
    // `ShowImage` may send an event; inside the walk, a listener that built a gate could change
    // the list being read. Arrivals at the wait point come here too, and `ShowImage` ignores them.
    if (at) at->ShowImage(p);
}

void GateMgr::OnGateBuild(int /*gateLv*/) {
    CreateGate();
    GamePlayerPrefs::SetInt(Key::GateCount, GamePlayerPrefs::GetInt(Key::GateCount, 0) + 1);
}

void GateMgr::CreateGate() {
    // A copy taken before the spawn, so `all.back()` below is the previous gate and `n` the new
    // gate's number, counted from 0. The name counts from 1: with three gates standing, the new
    // one gets `gateNum` 3 and the name "Gate_4".
    const std::vector<Gate*> all = gates();
    const int n = static_cast<int>(all.size());
    if (n >= kMaxGates) return;
    PoolMgr* pool = PoolMgr::getInstance();
    engine::GameObject* built = pool ? pool->Spawn(kGatePath, gameObject()) : nullptr;
    Gate* gate = built ? built->GetComponent<Gate>() : nullptr;
    if (!gate) {
        engine::Debug::LogError("GateMgr: the gate model has no Gate");
        return;
    }
    built->setName("Gate_" + std::to_string(n + 1));
    gate->gateNum = n;
    engine::Vector3 at = kFirstGate;
    if (n > 0) {
        at = all.back()->transform()->position() + engine::Vector3{0.0f, 0.0f, kGateStep};
        // The first gate hides no wall, and a list shorter than the gates is allowed.
        if (static_cast<size_t>(n - 1) < GateWall.size())
            if (engine::GameObject* wall = GateWall[static_cast<size_t>(n - 1)].get()) wall->SetActive(false);
    }
    built->transform()->setPosition(at);
    built->transform()->setRotation(transform()->rotation());
}

// `Gate::CheckWaitPrisoners` calls this after taking out its head, so the shorter queue is
// counted. One long queue is enough to hold the vans: with the default of 10, queues of 9 and 10
// keep them stopped, 9 and 9 let them go.
void GateMgr::CheckAllGateWaits() {
    if (gateFlag) return;
    for (Gate* g : currentGates())
        if (static_cast<int>(g->waitPrisoners.size()) >= stopCarCounts) return;
    gateFlag = true;
    if (CarMgr::Instance) CarMgr::Instance->SetGateFlag(true);
}

// Gives 0 for an empty queue and also for a number that no gate has.
int GateMgr::GetWaitPrisonerCountByGateNum(int gateNum) const {
    int count = 0;
    for (Gate* g : currentGates())
        if (g->gateNum == gateNum) count = static_cast<int>(g->waitPrisoners.size());
    return count;
}

void GateMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void GateMgr::OnClickGateArea() { screens::ShowGatePanel(); }

void GateMgr::TestDelete() {
    GamePlayerPrefs::SetInt(Key::UserGuide, 0);
    GamePlayerPrefs::SetInt(Key::GateCount, 1);
    GamePlayerPrefs::SetInt(Key::CellBuildCount, 1);
}

} // namespace prison
