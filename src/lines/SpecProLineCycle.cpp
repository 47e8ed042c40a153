// The special station's cycle: start with the batch, per-frame progress, end effects, popups and the rebuild stop.
#include <algorithm>

#include "data/economy/PLDataMgr.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Image.h"
#include "framework/singletons/PoolMgr.h"
#include "lines/SpecProLine.h"
#include "world/GameCtrl.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kPrisonerReportDelay = 0.5f;

// The finished event of a work point's line: 82, 85, 88, 91 for SPECPROLINE1..4.
bool finishedEventOf(const Point* point, EventDefine& out) {
    if (!point) return false;
    const int t = static_cast<int>(point->pointType);
    const int first = static_cast<int>(POINT_TYPE::SPECPROLINE1);
    if (t < first || t > static_cast<int>(POINT_TYPE::SPECPROLINE4)) return false;
    out = static_cast<EventDefine>(static_cast<int>(EventDefine::SpecProLineFinishedSendToSPLM1) + 3 * (t - first));
    return true;
}

bool onLine1(const Point* point) { return point && point->pointType == POINT_TYPE::SPECPROLINE1; }

// Puts a spawned effect over the station: the station's x and z, the effect's own height.
void placeOver(GameObject* effect, const engine::Transform* station) {
    const engine::Vector3 own = effect->transform()->position();
    const engine::Vector3 at = station->position();
    effect->transform()->setPosition({at.x, own.y, at.z});
}

engine::Image* timerBar(GameObject* timer) {
    if (!timer) return nullptr;
    engine::Transform* fg = timer->transform()->Find("Canvas/foreground");
    return fg ? fg->gameObject()->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void SpecProLine::SetPrisonerClothes(Prisoner* p, const std::string& texture) {
    if (!p) return;
    for (engine::Renderer* r : p->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        if (r->skinned) {
            r->material.mainTexture = texture;
            return;
        }
}

void SpecProLine::PrisonerArrived(Prisoner* prisoner) { savePrisoner = Ref<Prisoner>(prisoner); }

void SpecProLine::AllSpecProLineWork(float workingTime) {
    showTime = workingTime;
    tempTime = 0.0f;
    isShow = true;
    if (PoolMgr* pool = PoolMgr::getInstance()) {
        GameObject* t = pool->Spawn(kTimerPath, gameObject());
        timer = Ref<GameObject>(t);
        if (t) placeOver(t, transform());
    }
    if (engine::Image* bar = timerBar(timer.get())) bar->fillAmount = 0.0f;
    PrisonerPlayAction();
    ProLinePlayAction();
}

void SpecProLine::WorkAction() {
    if (!isShow || !(tempTime < showTime)) return;
    tempTime += engine::Time::deltaTime();
    if (tempTime >= showTime) {
        tempTime = 0.0f;
        isShow = false;
        isOrder = false;
        AfterFinishWork();
        if (onLine1(workPoint.get()) && savePrisoner) savePrisoner->SetClothesToInit();
        EventDefine e{};
        if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e);
    }
    if (engine::Image* bar = timerBar(timer.get())) bar->fillAmount = showTime > 0 ? tempTime / showTime : 0.0f;
}

void SpecProLine::AfterFinishWork() {
    if (ps) ps->Play();
    FuncUtil::PlayMusic(workPoint.get(), "baoQian");
    PoolMgr* pool = PoolMgr::getInstance();
    if (timer) {
        if (pool) pool->Unspawn(kTimerPath, timer.get());
        timer = nullptr;
    }
    PrisonerStopAction();
    ProLineStopAction();
    if (cutShort_) return; // the station goes in this frame: a popup would never be seen
    const int lineNo = FuncUtil::GetPLIdByPLName(gameObject()->name());
    const std::string share = PLDataMgr::Instance ? PLDataMgr::Instance->GetPLRevenuePerRoundString(lineNo) : "";
    GameObject* popup = pool ? pool->Spawn(kMoneyPath, gameObject()) : nullptr;
    moneyEffect = Ref<GameObject>(popup);
    if (!popup) return;
    placeOver(popup, transform());
    if (auto* text = popup->GetComponentInChildren<engine::TextMesh>(true)) text->text = share;
    popups_.emplace_back(popup);
    const Ref<GameObject> mine(popup);
    Invoke([this, mine] { hide_money(mine.get()); }, kPopupSeconds);
}

void SpecProLine::hide_money(GameObject* popup) {
    auto it = std::find_if(popups_.begin(), popups_.end(), [&](const Ref<GameObject>& p) { return p.get() == popup; });
    if (it == popups_.end()) return;
    popups_.erase(it);
    if (moneyEffect.get() == popup) moneyEffect = nullptr;
    if (popup && !popup->isDestroyPending())
        if (PoolMgr* pool = PoolMgr::getInstance()) pool->Unspawn(kMoneyPath, popup);
}

void SpecProLine::StopWorkForUpgrade() {
    // Popups still showing go back to the pool now; destroyed with the station they would be lost to it.
    while (!popups_.empty()) hide_money(popups_.front().get());
    if (isShow) {
        tempTime = 0.0f;
        isShow = false;
        isOrder = false;
        cutShort_ = true;
        AfterFinishWork();
        cutShort_ = false;
        if (onLine1(workPoint.get())) SetPrisonerClothes(savePrisoner.get(), kUpgradeClothes);
        EventDefine e{};
        if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e);
    } else if (isOrder && savePrisoner) {
        savePrisoner->StopAllAction();
        EventCenter::Send<EventDefine::ReArrangePrisonToWork>(savePrisoner.get());
    }
}

void SpecProLine::PrisonerPlayAction() {
    if (savePrisoner) savePrisoner->PlayActionWithEffect(gameObject()->name());
}

void SpecProLine::ProLinePlayAction() {
    for (auto& part : invisibles)
        if (part) part->SetActive(true);
    if (!pd) return;
    pd->RebuildGraph();
    if (GameCtrl::IsUpSpeed()) pd->SetSpeed(3.0);
    pd->Play();
}

void SpecProLine::PrisonerStopAction() {
    if (!savePrisoner) return;
    savePrisoner->workTime += 1;
    savePrisoner->lastActionType = std::string(FuncUtil::GetWorkTypeByPointType(workPoint.get()));
    savePrisoner->StopActionWithEffect(gameObject()->name(), kPrisonerReportDelay,
                                       EventDefine::SpecProLineFinishedSendToPM);
}

void SpecProLine::ProLineStopAction() {
    for (auto& part : invisibles)
        if (part) part->SetActive(false);
    if (pd) pd->Stop();
}

} // namespace prison
