// The shared workstation cycle: timer, progress bar, popups, animated parts and the boost.
#include "lines/StationCycle.h"

#include "data/economy/PLDataMgr.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Image.h"
#include "framework/singletons/PoolMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;

// Runs the timed work cycle of one station and the effects around it. startCycle sets the clock,
// showTimer puts a pooled timer over the station, and advanceCycle in the header adds frame time
// until tempTime reaches showTime. The ending belongs to the derived station's AfterFinishWork,
// for which the helpers here stop the effects, show the revenue and release the prisoner.
// cutCycleShort reaches that same ending early, with cutShort_ raised. Timers and popups come from
// the pool, so references to them are dropped when they go back.
constexpr float kPrisonerReportDelay = 0.5f;

// Puts a spawned effect over the station: the station's x and z, the effect's own height.
void placeOver(GameObject* effect, const engine::Transform* station, float shiftX) {
    const engine::Vector3 own = effect->transform()->position();
    const engine::Vector3 at = station->position();
    // The shift is subtracted: a station at x 5 with shiftX 2 puts the effect at x 3.
    effect->transform()->setPosition({at.x - shiftX, own.y, at.z});
}

// Null when the timer, its foreground child or the image is absent; callers then just leave the
// bar out.
engine::Image* timerBar(GameObject* timer) {
    if (!timer) return nullptr;
    engine::Transform* fg = timer->transform()->Find("Canvas/foreground");
    return fg ? fg->gameObject()->GetComponent<engine::Image>() : nullptr;
}

} // namespace

StationCycle::~StationCycle() = default;

void StationCycle::readStationProperties(StationCycle& s, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    readRef(p, "workPoint", ctx, s.workPoint);
    readRef(p, "lookPoint", ctx, s.lookPoint);
    readRef(p, "ps", ctx, s.ps);
    if (auto it = p.find("invisibles"); it != p.end() && it->is_array()) {
        // Emptied only when the key holds an array, so reading again replaces the parts instead of
        // adding to them, and a missing key keeps the old list.
        s.invisibles.clear();
        for (const auto& path : *it) s.invisibles.emplace_back(ctx.Find(path.get<std::string>()));
    }
}

bool lineFinishedEvent(const Point* point, POINT_TYPE first, POINT_TYPE last, EventDefine firstEvent,
                       EventDefine& out) {
    if (!point) return false;
    const int t = static_cast<int>(point->pointType);
    if (t < static_cast<int>(first) || t > static_cast<int>(last)) return false;
    // Depends on the order of both enums: point types run without gaps and each has a block of
    // three events. A point two types after first gives firstEvent + 6. On failure out is left
    // untouched.
    out = static_cast<EventDefine>(static_cast<int>(firstEvent) + 3 * (t - static_cast<int>(first)));
    return true;
}

void StationCycle::awakeStation() {
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &StationCycle::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &StationCycle::GameSpeedNor);
    pd = Ref<engine::PlayableDirector>(GetComponent<engine::PlayableDirector>());
    if (pd) pd->Stop();
}

// The bus holds handlers bound to this object, so they must be taken off before it goes; a
// subclass with its own OnDestroy has to call this one.
void StationCycle::OnDestroy() { subscriptions_.Clear(); }

// Sets the clock only; isOrder was settled at seating, and the timer is shown separately by
// showTimer.
void StationCycle::startCycle(float workingTime) {
    showTime = workingTime;
    tempTime = 0.0f;
    isShow = true;
}

void StationCycle::showTimer(float shiftX) {
    if (PoolMgr* pool = PoolMgr::getInstance()) {
        GameObject* t = pool->Spawn(kTimerPath, gameObject());
        timer = Ref<GameObject>(t);
        if (t) placeOver(t, transform(), shiftX);
    }
    // Found once: the bar fills every frame of the cycle.
    bar_ = timerBar(timer.get());
    // A timer from the pool may still carry the fill of its last use.
    if (engine::Image* bar = bar_.get()) bar->fillAmount = 0.0f;
}

void StationCycle::endCycleEffects(bool resetTimer) {
    if (ps) ps->Play();
    FuncUtil::PlayMusic(workPoint.get(), "baoQian");
    if (timer) {
        if (resetTimer) timer->transform()->setPosition({0.0f, 0.0f, 0.0f});
        if (PoolMgr* pool = PoolMgr::getInstance()) pool->Unspawn(kTimerPath, timer.get());
        // Once back in the pool the timer may be handed to another station, so neither it nor its
        // bar may be kept here.
        timer = nullptr;
    }
    bar_ = nullptr;
}

GameObject* StationCycle::showMoneyPopup() {
    // The line number comes from the station object's name, so renaming the object changes which
    // revenue is shown.
    const int lineNo = FuncUtil::GetPLIdByPLName(gameObject()->name());
    const std::string revenue = PLDataMgr::Instance ? PLDataMgr::Instance->GetPLRevenuePerRoundString(lineNo) : "";
    PoolMgr* pool = PoolMgr::getInstance();
    GameObject* popup = pool ? pool->Spawn(kMoneyPath, gameObject()) : nullptr;
    if (popup) {
        placeOver(popup, transform(), 0.0f);
        if (auto* text = popup->GetComponentInChildren<engine::TextMesh>(true)) text->text = revenue;
    }
    // Stored even when null, so a failed spawn doesn't leave an earlier popup looking like the
    // latest.
    moneyEffect = Ref<GameObject>(popup);
    return popup;
}

void StationCycle::returnPopup(GameObject* popup) {
    // Only if it is still the latest: when a newer popup has taken its place, that one stays
    // recorded.
    if (moneyEffect.get() == popup) moneyEffect = nullptr;
    // An object about to be destroyed must not go back to the pool, which could hand it out again.
    if (popup && !popup->isDestroyPending())
        if (PoolMgr* pool = PoolMgr::getInstance()) pool->Unspawn(kMoneyPath, popup);
}

// Clears the same three fields as advanceCycle, so AfterFinishWork finds the station as after a
// full cycle. cutShort_ holds only during that call; work put off until later would read false.
void StationCycle::cutCycleShort() {
    tempTime = 0.0f;
    isShow = false;
    isOrder = false;
    cutShort_ = true;
    AfterFinishWork();
    cutShort_ = false;
}

void StationCycle::setPartsVisible(bool visible) {
    for (auto& part : invisibles)
        if (part) part->SetActive(visible);
}

void StationCycle::PrisonerPlayAction() {
    if (savePrisoner) savePrisoner->PlayActionWithEffect(gameObject()->name());
}

void StationCycle::stopPrisoner(EventDefine reportEvent) {
    if (!savePrisoner) return;
    // The count and the work type are written before the stop call, which carries the report
    // event, so whoever handles the report finds them up to date.
    savePrisoner->workTime += 1;
    savePrisoner->lastActionType = std::string(FuncUtil::GetWorkTypeByPointType(workPoint.get()));
    // Must be the same name that PrisonerPlayAction started the action with.
    savePrisoner->StopActionWithEffect(gameObject()->name(), kPrisonerReportDelay, reportEvent);
}

void StationCycle::GameSpeedUp() {
    if (pd) pd->SetSpeed(2.0);
    // Only the time still to run is halved: at 4 of 10 seconds showTime becomes 7, and the bar
    // moves from 0.4 to about 0.57.
    if (isShow) showTime = tempTime + (showTime - tempTime) * 0.5f;
}

// A cycle already shortened keeps its length; only the director's speed goes back.
void StationCycle::GameSpeedNor() {
    if (pd) pd->SetSpeed(1.0);
}

} // namespace prison
