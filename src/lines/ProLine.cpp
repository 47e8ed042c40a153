// The workstation's cycle: start, per-frame progress, end effects, the delayed payment and the rebuild stop.
#include "lines/ProLine.h"

#include <algorithm>
#include <string_view>

#include "data/economy/PLDataMgr.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;
using Keys = GameGamePlayerPrefsKey;

constexpr float kPrisonerReportDelay = 0.5f;
constexpr std::string_view kLine7Model = "Prefabs/Building/ProLine7/proLine7";
constexpr float kLine7TimerShift = 1.3f;

template <class T>
void readRef(const nlohmann::json& p, const char* key, const engine::TemplateContext& ctx, Ref<T>& out) {
    if (auto it = p.find(key); it != p.end() && it->is_string())
        out = Ref<T>(ctx.FindComponent<T>(it->get<std::string>()));
}

} // namespace

void ProLine::ReadTemplateProperties(ProLine& s, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    readRef(p, "workPoint", ctx, s.workPoint);
    readRef(p, "lookPoint", ctx, s.lookPoint);
    readRef(p, "ps", ctx, s.ps);
    readRef(p, "pro7Ps", ctx, s.pro7Ps);
    if (auto it = p.find("invisibles"); it != p.end() && it->is_array()) {
        s.invisibles.clear();
        for (const auto& path : *it) s.invisibles.emplace_back(ctx.Find(path.get<std::string>()));
    }
}

namespace {

// The finished event of a work point's line: 57, 60, ... 78 for PROLINE1..PROLINE8.
bool finishedEventOf(const Point* point, EventDefine& out) {
    if (!point) return false;
    const int t = static_cast<int>(point->pointType);
    const int first = static_cast<int>(POINT_TYPE::PROLINE1);
    if (t < first || t > static_cast<int>(POINT_TYPE::PROLINE8)) return false;
    out = static_cast<EventDefine>(static_cast<int>(EventDefine::ProLineFinishedSendToPLM1) + 3 * (t - first));
    return true;
}

bool guideComplete() { return GamePlayerPrefs::GetInt(Keys::UserGuideComplete, 0) != 0; }

// Puts a spawned effect over the station: the station's x and z, the effect's own height.
void placeOver(GameObject* effect, const engine::Transform* station, float shiftX) {
    const engine::Vector3 own = effect->transform()->position();
    const engine::Vector3 at = station->position();
    effect->transform()->setPosition({at.x - shiftX, own.y, at.z});
}

engine::Image* timerBar(GameObject* timer) {
    if (!timer) return nullptr;
    engine::Transform* fg = timer->transform()->Find("Canvas/foreground");
    return fg ? fg->gameObject()->GetComponent<engine::Image>() : nullptr;
}

} // namespace

ProLine::~ProLine() = default;

void ProLine::Awake() {
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &ProLine::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &ProLine::GameSpeedNor);
    pd = Ref<engine::PlayableDirector>(GetComponent<engine::PlayableDirector>());
    if (pd) pd->Stop();
}

void ProLine::OnDestroy() { subscriptions_.Clear(); }

void ProLine::ShowImage(Prisoner* prisoner, float workingTime) {
    savePrisoner = Ref<Prisoner>(prisoner);
    showTime = guideComplete() ? workingTime : workingTime / kTutorialSpeed;
    if (!prisoner || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    tempTime = 0.0f;
    isShow = true;
    if (GamePlayerPrefs::GetInt(Keys::Guide_first_start_work, 0) == 0) {
        GamePlayerPrefs::SetInt(Keys::Guide_first_start_work, 1);
        EventCenter::Send<EventDefine::GuideFirstStartWork>();
    }
    if (PoolMgr* pool = PoolMgr::getInstance()) {
        GameObject* t = pool->Spawn(kTimerPath, gameObject());
        timer = Ref<GameObject>(t);
        if (t) {
            const bool line7 = gameObject()->name().find(kLine7Model) != std::string::npos;
            placeOver(t, transform(), line7 ? kLine7TimerShift : 0.0f);
        }
    }
    if (engine::Image* bar = timerBar(timer.get())) bar->fillAmount = 0.0f;
    PrisonerPlayAction();
    ProLinePlayAction();
}

void ProLine::WorkAction() {
    if (!isShow || !(tempTime < showTime)) return;
    tempTime += engine::Time::deltaTime();
    if (tempTime >= showTime) {
        tempTime = 0.0f;
        isShow = false;
        isOrder = false;
        // The finished broadcast may seat the queue's head here: keep who finished.
        const Ref<Prisoner> finished = savePrisoner;
        AfterFinishWork();
        EventDefine e{};
        if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e, this);
        if (GamePlayerPrefs::GetInt(Keys::FirstFinishWork, 0) == 0) {
            GamePlayerPrefs::SetInt(Keys::FirstFinishWork, 1);
            EventCenter::Send<EventDefine::FirstFinishWork>();
            if (finished) {
                finished->SetAgentSpeen(2.0f);
                finished->SetAgentAcceleration(8.0f);
            }
            EventCenter::Send<EventDefine::GuideResumeCar>();
        }
    }
    if (engine::Image* bar = timerBar(timer.get())) bar->fillAmount = showTime > 0 ? tempTime / showTime : 0.0f;
}

void ProLine::AfterFinishWork() {
    if (ps) ps->Play();
    FuncUtil::PlayMusic(workPoint.get(), "baoQian");
    PoolMgr* pool = PoolMgr::getInstance();
    if (timer) {
        timer->transform()->setPosition({0.0f, 0.0f, 0.0f});
        if (pool) pool->Unspawn(kTimerPath, timer.get());
        timer = nullptr;
    }
    PrisonerStopAction();
    ProLineStopAction();
    if (cutShort_) return; // the station goes in this frame: no popup, no payment
    const int lineNo = FuncUtil::GetPLIdByPLName(gameObject()->name());
    const std::string revenue = PLDataMgr::Instance ? PLDataMgr::Instance->GetPLRevenuePerRoundString(lineNo) : "";
    GameObject* popup = pool ? pool->Spawn(kMoneyPath, gameObject()) : nullptr;
    if (popup) {
        placeOver(popup, transform(), 0.0f);
        if (auto* text = popup->GetComponentInChildren<engine::TextMesh>(true)) text->text = revenue;
    }
    moneyEffect = Ref<GameObject>(popup);
    const int id = ++nextPayment_;
    pending_.push_back({id, Ref<GameObject>(popup)});
    Invoke([this, id] { hide_money(id); }, kPayDelay);
}

void ProLine::hide_money(int payment) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == payment; });
    if (it == pending_.end()) return;
    const Ref<GameObject> popup = it->popup;
    pending_.erase(it);
    returnPopup(popup.get());
    EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(FuncUtil::GetPLIdByPLName(gameObject()->name()));
}

void ProLine::returnPopup(GameObject* popup) {
    if (moneyEffect.get() == popup) moneyEffect = nullptr;
    if (popup && !popup->isDestroyPending())
        if (PoolMgr* pool = PoolMgr::getInstance()) pool->Unspawn(kMoneyPath, popup);
}

void ProLine::pay() {
    while (!pending_.empty()) hide_money(pending_.front().id);
}

void ProLine::StopWorkForUpgrade() {
    pay();
    if (isShow) {
        tempTime = 0.0f;
        isShow = false;
        isOrder = false;
        cutShort_ = true;
        AfterFinishWork();
        cutShort_ = false;
    } else if (isOrder && savePrisoner) {
        savePrisoner->isMovingPoint = false;
        savePrisoner->isMovingPosition = false;
        EventCenter::Send<EventDefine::ReArrangePrisonToWork>(savePrisoner.get());
    }
}

void ProLine::PrisonerPlayAction() {
    if (savePrisoner) savePrisoner->PlayActionWithEffect(gameObject()->name());
}

void ProLine::ProLinePlayAction() {
    for (auto& part : invisibles)
        if (part) part->SetActive(true);
    if (pd) pd->Play();
    if (pro7Ps) pro7Ps->Play();
}

void ProLine::PrisonerStopAction() {
    if (!savePrisoner) return;
    savePrisoner->workTime += 1;
    savePrisoner->lastActionType = std::string(FuncUtil::GetWorkTypeByPointType(workPoint.get()));
    savePrisoner->StopActionWithEffect(gameObject()->name(), kPrisonerReportDelay,
                                       EventDefine::ProLineFinishedSendToPM);
}

void ProLine::ProLineStopAction() {
    for (auto& part : invisibles)
        if (part) part->SetActive(false);
    if (pd) pd->Stop();
    if (pro7Ps) pro7Ps->Stop();
}

void ProLine::GameSpeedUp() {
    if (pd) pd->SetSpeed(2.0);
    if (isShow) showTime = tempTime + (showTime - tempTime) * 0.5f;
}

void ProLine::GameSpeedNor() {
    if (pd) pd->SetSpeed(1.0);
}

} // namespace prison
