// The prisoner manager's life cycle: unloading vans, admission and the place queue, sleep and release, creators.
#include "world/prisoners/PrisonerMgr.h"

#include <algorithm>

#include "data/state/GameDataMgr.h"
#include "data/tables/JailCellConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using engine::Vector3;

// An absent key leaves the list as it was. A present key replaces the whole list, one entry per
// path in the template's order, so code that walks these lists tests each entry before using it.
template <class T>
void readRefs(const nlohmann::json& j, const char* key, const engine::TemplateContext& ctx,
              std::vector<engine::Ref<T>>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    out.clear();
    for (const auto& path : *it) out.emplace_back(ctx.FindComponent<T>(path.get<std::string>()));
}

template <class T>
void readRef(const nlohmann::json& j, const char* key, const engine::TemplateContext& ctx, engine::Ref<T>& out) {
    if (auto it = j.find(key); it != j.end()) out = ctx.FindComponent<T>(it->get<std::string>());
}

// Fills the manager from its template node. References are looked up by path through the context,
// and for the references and lists read by the helpers above, a missing key leaves the field
// untouched.
void applyPrisonerMgr(PrisonerMgr& m, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    readRef(j, "startPoint", ctx, m.startPoint);
    readRef(j, "waitPointForCell", ctx, m.waitPointForCell);
    readRef(j, "releasedPoint", ctx, m.releasedPoint);
    // The text is searched for among the named node's children too, so the path may name a parent
    // of it. With no such node the label stays unset, which UpdateWaits and UpdateDisplay allow
    // for.
    if (auto it = j.find("label"); it != j.end())
        if (engine::GameObject* g = ctx.Find(it->get<std::string>()))
            m.label = g->GetComponentInChildren<engine::TextMesh>(true);
    readRefs(j, "basePLMgrs", ctx, m.basePLMgrs);
    readRefs(j, "baseSPLMgrs", ctx, m.baseSPLMgrs);
    engine::ReadProperty(j, "modelPath", m.modelPath);
    engine::ReadProperty(j, "changeClothes", m.changeClothes);
    engine::ReadProperty(j, "waitTime", m.waitTime);
    engine::ReadProperty(j, "limitCarCount", m.limitCarCount);
    engine::ReadProperty(j, "iconLimitCount", m.iconLimitCount);
    engine::ReadProperty(j, "proLineWaitCountLimit", m.proLineWaitCountLimit);
    engine::ReadProperty(j, "workCtrl", m.workCtrl);
    engine::ReadProperty(j, "eatCtrl", m.eatCtrl);
    engine::ReadProperty(j, "cureCtrl", m.cureCtrl);
    engine::ReadProperty(j, "shoppingCtrl", m.shoppingCtrl);
}

// Copies the rotation as well as the position, so the point's own facing decides which way a new
// prisoner looks.
void place(engine::GameObject* g, const Point* point) {
    g->transform()->setPosition(point->transform()->position());
    g->transform()->setRotation(point->transform()->rotation());
}

} // namespace

PrisonerMgr::~PrisonerMgr() = default;

void PrisonerMgr::ReadTemplateProperties(PrisonerMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx) {
    applyPrisonerMgr(c, j, ctx);
}

// Instance is set here and the handlers are subscribed only in Start, so the manager can be found
// before it reacts to bus events.
void PrisonerMgr::Awake() { Instance = this; }

void PrisonerMgr::Start() {
    subscriptions_.Listen<EventDefine::CarArrivePark>(this, &PrisonerMgr::PrisonerWalkToPrison);
    subscriptions_.Listen<EventDefine::GateFinishedSendToPM>(this, &PrisonerMgr::GateFinishedProcess);
    // The five activity events from here on share one handler: whichever activity ends, the
    // prisoner goes back to the same choice of what to do next.
    subscriptions_.Listen<EventDefine::ProLineFinishedSendToPM>(this, &PrisonerMgr::LoopWorkOrOther);
    subscriptions_.Listen<EventDefine::SpecProLineFinishedSendToPM>(this, &PrisonerMgr::LoopWorkOrOther);
    subscriptions_.Listen<EventDefine::InfirmaryFinishedSendToPM>(this, &PrisonerMgr::LoopWorkOrOther);
    subscriptions_.Listen<EventDefine::RestaurantFinishedSendToPM>(this, &PrisonerMgr::LoopWorkOrOther);
    subscriptions_.Listen<EventDefine::VendingMachineFinishedSendToPM>(this, &PrisonerMgr::LoopWorkOrOther);
    subscriptions_.Listen<EventDefine::CellFinishedSendToPM>(this, &PrisonerMgr::AfterCellReset);
    subscriptions_.Listen<EventDefine::ReleaseFinishedSendToPM>(this, &PrisonerMgr::AfterRelease);
    subscriptions_.Listen<EventDefine::ReArrangePrisonToWork>(this, &PrisonerMgr::ArrangeSpecOrNor);
    createCount = 0;
    CheckSpecPrisonerEvent();
}

void PrisonerMgr::OnDestroy() {
    subscriptions_.Clear();
    // Cleared only while it still names this object, so that destroying an old manager does not
    // wipe out a newer one that has already registered itself.
    if (Instance.get() == this) Instance = nullptr;
}

// ---- unloading --------------------------------------------------------------------------------

void PrisonerMgr::PrisonerWalkToPrison(int count, Car* car) {
    createCount = count;
    saveCar = car;
    // Each unloading keeps its own count and van: two vans parked close together both deliver
    // all their prisoners and both drive on.
    StartCoroutine(unload(count, engine::Ref<Car>(car)));
}

// Lets the prisoners out one by one, then starts the van. With count 3 and waitTime 1.5 they
// appear at 0, 1.5 and 3 s, and the van moves off at 5 s (4.5 plus the final 0.5).
engine::Routine PrisonerMgr::unload(int count, engine::Ref<Car> car) {
    for (int i = 0; i < count; ++i) {
        // A failed spawn sends no event, but its wait still runs, so the van's departure time
        // depends on count alone.
        if (Prisoner* p = spawnAt(startPoint.get())) EventCenter::Send<EventDefine::ArrangePrisonToGate>(p);
        co_yield engine::Wait::Seconds(waitTime);
    }
    // The special-character manager's play type is always 1.
    engine::Debug::Log("1游戏种类");
    co_yield engine::Wait::Seconds(0.5f);
    // The van may have been destroyed during the waits, so the reference is resolved again only at
    // this moment.
    if (Car* c = car.get()) c->SetMoving(true);
}

// Picks each model path with equal chance, the upper bound being exclusive: three paths give index
// 0 to 2. An empty list gives an empty string, which both creators treat as "no model" and return
// null.
std::string PrisonerMgr::randomModel() const {
    if (modelPath.empty()) return {};
    return modelPath[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(modelPath.size())))];
}

// Takes a prisoner from the pool and stands him at the point. Returns null without a pool, point
// or model path, or when the spawned object has no Prisoner component, so callers must check the
// result.
Prisoner* PrisonerMgr::spawnAt(Point* point) {
    PoolMgr* pool = PoolMgr::getInstance();
    const std::string model = randomModel();
    if (!pool || !point || model.empty()) return nullptr;
    engine::GameObject* g = pool->Spawn(model, gameObject());
    Prisoner* p = g ? g->GetComponent<Prisoner>() : nullptr;
    if (!p) {
        engine::Debug::LogError("PrisonerMgr: no prisoner model at " + model);
        return nullptr;
    }
    // A pooled prisoner can come back with his agent still where he was last used. The agent is
    // moved to the point along with the transform, so that the two agree before his first walk
    // order.
    if (p->agent) p->agent->Warp(point->transform()->position());
    p->modelName = g->name();
    place(g, point);
    return p;
}

// ---- admission and the place queue -----------------------------------------------------------

int PrisonerMgr::GetCapacity() const {
    const auto& table = JailCellConfig::maxPrisonerNum();
    // Without a data manager the level counts as 0, the first entry of the table.
    const int saved = GameDataMgr::Instance ? GameDataMgr::Instance->GetLvOfCeil() : 0;
    // The saved level indexes the table; a level outside it must not read past its ends.
    const int lv = std::clamp(saved, 0, static_cast<int>(table.size()) - 1);
    return table[static_cast<size_t>(lv)];
}

// Admits the prisoner if nobody waits and a place is free, otherwise queues him. While anyone is
// waiting a newcomer goes to the back even if a place has come free, so nobody overtakes.
void PrisonerMgr::GateFinishedProcess(Prisoner* p) {
    if (!p) return;
    const int capacity = GetCapacity();
    if (waitPrisoners.empty()) {
        if (currNum < capacity) {
            // Raised before the calls below, because both the station comparison and the label
            // read currNum.
            ++currNum;
            ComparePLAndPrison();
            EventCenter::Send<EventDefine::CellPrisonerCountChange>(currNum);
            // While this guide preference is still 0 the prisoner already counts as admitted, but
            // he walks to the waiting point instead of being given an activity.
            if (GamePlayerPrefs::GetInt(Key::Guide_first_wait_forCell) != 0)
                ArrangeSpecOrNor(p);
            else
                p->setNextPoint(waitPointForCell.get());
            return;
        }
        waitPrisoners.emplace_back(p);
        p->setNextPoint(waitPointForCell.get());
        return;
    }
    Prisoner* last = waitPrisoners.back().get();
    // The new spot is one unit in z behind the spot last assigned to the man in front, not behind
    // where he is now, since he may still be walking. With the waiting point at z 5, the second
    // stands at 6 and the third at 7.
    const Vector3 at = last ? last->GetAssignPosition() : waitPointForCell->transform()->position();
    waitPrisoners.emplace_back(p);
    // With a limit of 10, the tenth man waiting clears the flag. UpdateWaitPrisoner sets it again
    // once an admission leaves fewer than 10.
    if (static_cast<int>(waitPrisoners.size()) >= limitCarCount && CarMgr::Instance)
        CarMgr::Instance->SetCellFlag(false);
    p->setNextPosition({at.x, p->transform()->position().y, at.z + 1.0f}, "-z");
}

// Admits the head of the queue and moves the rest up. It does not check capacity itself:
// UpdateWaits tests for a free place before each call, and AfterRelease has just given one up.
void PrisonerMgr::UpdateWaitPrisoner() {
    if (waitPrisoners.empty()) return;
    Prisoner* head = waitPrisoners.front().get();
    if (head) ArrangeSpecOrNor(head);
    // Arranging the head runs other code that may change the queue, so the front is removed only
    // if it is still the same man. Otherwise someone not yet arranged could be dropped.
    if (!waitPrisoners.empty() && waitPrisoners.front().get() == head) waitPrisoners.erase(waitPrisoners.begin());
    if (static_cast<int>(waitPrisoners.size()) < limitCarCount && CarMgr::Instance) CarMgr::Instance->SetCellFlag(true);
    ++currNum;
    ComparePLAndPrison();
    EventCenter::Send<EventDefine::CellPrisonerCountChange>(currNum);
    if (waitPrisoners.empty() || !waitPointForCell) return;
    const Vector3 w = waitPointForCell->transform()->position();
    // Everyone left moves up one spot: index 0 goes to the waiting point itself, index i to i
    // units behind it in z, the same spacing GateFinishedProcess uses for newcomers.
    for (size_t i = 0; i < waitPrisoners.size(); ++i) {
        Prisoner* p = waitPrisoners[i].get();
        if (!p) continue;
        if (i == 0)
            p->setNextPoint(waitPointForCell.get());
        else
            p->setNextPosition({w.x, w.y, w.z + static_cast<float>(i)}, "-z");
    }
}

// Fills free places from the queue, for instance after the capacity has grown. With capacity 8, 5
// admitted and 4 waiting, three are admitted and one stays. Each pass raises currNum by one, which
// ends the loop, and refreshes the label through ComparePLAndPrison.
void PrisonerMgr::UpdateWaits() {
    const int capacity = GetCapacity();
    if (label) label->text = std::to_string(capacity - currNum);
    while (capacity - currNum > 0 && !waitPrisoners.empty()) UpdateWaitPrisoner();
}

void PrisonerMgr::UpdateDisplay() {
    if (label) label->text = std::to_string(GetCapacity() - currNum);
}

// Compares the work stations of both kinds of line with twice the admitted prisoners. With 10
// stations, 4 prisoners give 8 < 10 and the first event, while 5 give 10 < 10, which is false, and
// the second. One of the two is sent on every call, not only when the answer changes.
void PrisonerMgr::ComparePLAndPrison() {
    int stations = 0;
    for (const auto& m : basePLMgrs)
        if (m) stations += m->GetWorkCount();
    for (const auto& m : baseSPLMgrs)
        if (m) stations += m->GetWorkCount();
    if (2 * currNum < stations)
        EventCenter::Send<EventDefine::PLTotalDoubleThanPrisoner>();
    else
        EventCenter::Send<EventDefine::PLTotalNotDoubleThanPrisoner>();
    UpdateDisplay();
}

// ---- sleep and release ------------------------------------------------------------------------

void PrisonerMgr::AfterCellReset(Prisoner* p) {
    if (!p) return;
    if (p->ps_start) p->ps_start->Play();
    // Until the first release has been recorded the collider is switched on already here. Later
    // prisoners get it only in AfterRelease.
    if (GamePlayerPrefs::GetInt(Key::Guide_first_release) == 0) p->SetPrisonerColl(true);
    if (!changeClothes.empty()) {
        // Drawn once, before the loop, so all skinned parts of one prisoner wear the same texture.
        // Renderers that are not skinned keep theirs.
        const auto& clothes =
            changeClothes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(changeClothes.size())))];
        for (engine::Renderer* r : p->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            if (r->skinned) r->material.mainTexture = clothes;
    }
    EventCenter::Send<EventDefine::ArrangePrisonToRelease>(p);
}

// Frees the prisoner's place and passes it to the head of the queue. With 8 admitted and someone
// waiting, the count drops to 7 and returns to 8, and each change is broadcast.
void PrisonerMgr::AfterRelease(Prisoner* p) {
    if (!p) return;
    --currNum;
    ComparePLAndPrison();
    EventCenter::Send<EventDefine::CellPrisonerCountChange>(currNum);
    p->setNextPoint(releasedPoint.get());
    UpdateWaitPrisoner();
    p->SetPrisonerColl(true);
}

// ---- creators ---------------------------------------------------------------------------------

Prisoner* PrisonerMgr::CreatePrisonerByPosition(Point* point) { return spawnAt(point); }

// Creates a prisoner who only stands in place: instantiated directly rather than taken from the
// pool, and with his agent switched off before he is placed, so that navigation does not move him.
Prisoner* PrisonerMgr::CreatePrisonerNoNMA(Point* point, Point* lookPoint) {
    const std::string model = randomModel();
    if (!point || model.empty()) return nullptr;
    engine::GameObject* g = engine::Resources::Instantiate(model);
    Prisoner* p = g ? g->GetComponent<Prisoner>() : nullptr;
    if (!p) return nullptr;
    p->SetNMAgent(false);
    p->modelName = g->name();
    place(g, point);
    // Records the point as already reached, since he never walks to it and no arrival would set
    // it.
    p->ArriveSavePoint = point;
    if (lookPoint) {
        Vector3 look = lookPoint->transform()->position();
        // The look target is brought to his own height, so that he turns only about the vertical
        // axis and does not tilt towards a higher or lower point.
        look.y = g->transform()->position().y;
        g->transform()->LookAt(look);
    }
    return p;
}

// ---- the special-character flag ---------------------------------------------------------------

// The first special guard is unlocked (its preference is 1).
void PrisonerMgr::CheckSpecPrisonerEvent() {
    // Only ever sets the flag. Any other value leaves it as it is, so calling this again cannot
    // take the permission away.
    if (GamePlayerPrefs::GetInt("Hero1LockOff") == 1) isCreateSpecPrisoner = true;
}

void PrisonerMgr::StartSpecPrisonerEvent() {
    if (GameDataMgr::Instance && GameDataMgr::Instance->GetJailConstructLv() > 0) isCreateSpecPrisoner = true;
}

// Sets the flag after a random delay between the two times, in seconds. Until then it keeps its
// present value.
void PrisonerMgr::StartSpecPrisonerReal(float startTime, float endTime) {
    Invoke([this] { isCreateSpecPrisoner = true; }, engine::Random::Range(startTime, endTime));
}

} // namespace prison
