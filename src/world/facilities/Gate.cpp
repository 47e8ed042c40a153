// One gate's processing: arrival at the work point, the progress timer, the fee, the hand-over and the next in line.
#include "world/facilities/Gate.h"

#include <cstring>
#include <optional>
#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/PrefIntReader.h"
#include "framework/text/BigData.h"
#include "framework/text/BigInteger.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// Asked at every arrival and every finish.
constinit PrefIntReader firstStage{Key::Guide_first_stage, 0};
constinit PrefIntReader firstGateFinished{Key::Guide_first_fisish_gate, 0};

// The fee of a finished prisoner and its words on the label, made again only for another profit
// (compared bit for bit): every gate finish pays the same profit until the economy moves on.
class FeeMemo {
public:
    void Set(float profit) {
        if (made_ && std::memcmp(&profit, &profit_, sizeof profit) == 0) return;
        made_ = true;
        profit_ = profit;
        amount_ = BigInteger(profit);
        words_.reset();
    }
    const BigInteger& amount() const { return amount_; }
    const std::string& words(float profit) {
        Set(profit);
        if (!words_) words_ = BigData::FormatBigInteger(amount_, true);
        return *words_;
    }

private:
    bool made_ = false;
    float profit_ = 0.0f;
    BigInteger amount_;
    std::optional<std::string> words_;
};

FeeMemo gateFee;

template <class T>
T* childComponent(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

Gate::~Gate() = default;

// Flags are cleared here, at creation: a prisoner may reserve the gate in the frame it is built,
// before its first Start.
void Gate::Awake() {
    isShow = false;
    isOrder = false;
    engine::Transform* t = transform();
    workPoint = childComponent<Point>(t, "WorkPoint");
    waitPoint = childComponent<Point>(t, "WaitPoint");
    ps = childComponent<engine::ParticleSystem>(t, "ps");
    saomiao = childComponent<engine::ParticleSystem>(t, "saomiao");
    if (engine::Transform* m = t->Find("money_up")) money_up = m->gameObject();
    subscriptions_.Listen<EventDefine::GuideResumeGate>(this, &Gate::ResumeShowTime);
    subscriptions_.Listen<EventDefine::GateSpeedUp>(this, &Gate::GateSpeedUp);
}

void Gate::OnDestroy() { subscriptions_.Clear(); }

void Gate::ResumeShowTime() {
    showTime = 0.5f;
    tempTime = 0.0f;
}

void Gate::GateSpeedUp() {
    if (!isShow) return;
    showTime = 0.1f;
    tempTime = 0.0f;
}

void Gate::ShowImage(Prisoner* prisoner) {
    if (!prisoner) return;
    // Only the prisoner at the work point is in service; one arriving at the wait point is not.
    if (!workPoint || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    savePrisoner = prisoner;
    tempTime = 0.0f;
    isShow = true;
    isOrder = true;
    GameDataMgr* data = GameDataMgr::Instance.get();
    showTime = data ? data->GetGateTimeOfOnePrison(gateNum) : 0.0f;
    if (firstStage.Get() == 0) {
        showTime = kGuideHoldTime;
        EventCenter::Send<EventDefine::GuideFirstArriveGate>();
    }
    if (PoolMgr* pool = PoolMgr::getInstance()) {
        if (engine::GameObject* fx = pool->Spawn(kTimerPath, gameObject())) {
            const engine::Vector3 at = transform()->position();
            fx->transform()->setPosition({at.x - 2.7f, 0.5f, at.z - 0.1f});
            if (engine::Image* fill = fill_.Get(fx)) fill->fillAmount = 0.0f;
            timer = fx;
        }
    }
}

void Gate::Update() { action(); }

void Gate::action() {
    if (!isShow) return;
    // A gate without a processing time (no game-state record) finishes at once: it never holds
    // its prisoner and its queue.
    if (!(showTime > 0.0f)) {
        finish();
        return;
    }
    if (!(tempTime < showTime)) return;
    tempTime += engine::Time::deltaTime();
    const float fill = tempTime / showTime;
    if (tempTime >= showTime) finish();
    if (engine::Image* image = fill_.Get(timer.get())) image->fillAmount = fill;
}

void Gate::finish() {
    tempTime = 0.0f;
    isShow = false;
    isOrder = false;
    if (ps) ps->Play();
    if (saomiao) saomiao->Play();
    FuncUtil::PlayMusic(workPoint.get(), "baoQian");

    GameDataMgr* data = GameDataMgr::Instance.get();
    const float profit = data ? data->GetImprisonmentProfit() : 0.0f;
    gateFee.Set(profit);
    if (data) data->AddPlayerDollars(gateFee.amount()); // read before any listener runs
    if (engine::GameObject* label = money_up.get()) {
        if (engine::TextMesh* text = labelText(label)) text->text = gateFee.words(profit);
        label->SetActive(true);
        Invoke([this] { hide_money(); }, 1.0f);
    }

    Prisoner* done = savePrisoner.get();
    if (done) EventCenter::Send<EventDefine::GateFinishedSendToPM>(done);
    CheckWaitPrisoners();

    if (engine::GameObject* fx = timer.get()) {
        fx->transform()->setPosition({0.0f, 0.0f, 0.0f});
        if (PoolMgr* pool = PoolMgr::getInstance()) pool->Unspawn(kTimerPath, fx);
    }
    timer = nullptr;

    if (firstGateFinished.Get() == 0) {
        EventCenter::Send<EventDefine::GuideFirstFinishGate>();
        if (done) done->SetAgentAcceleration(30.0f);
        GamePlayerPrefs::SetInt(Key::Guide_first_fisish_gate, 1);
    }
}

// Kept while the label's children version stays, when the text is on the label or on its first
// child: nothing before it in the walk can change then without moving that version (a component
// added, removed or marked there, a child added, removed or reordered). The label's own switching
// on and off leaves it.
engine::TextMesh* Gate::labelText(engine::GameObject* label) {
    if (labelKept_ && label->instanceId() == labelId_ && label->childrenVersion() == labelVersion_)
        return labelText_.get();
    engine::TextMesh* text = label->GetComponentInChildren<engine::TextMesh>(true);
    const engine::GameObject* at = text ? text->gameObject() : nullptr;
    labelKept_ = at && (at == label || (!label->children().empty() && at == label->children().front()));
    labelText_ = engine::Ref<engine::TextMesh>(text);
    labelId_ = label->instanceId();
    labelVersion_ = label->childrenVersion();
    return text;
}

void Gate::CheckWaitPrisoners() {
    if (waitPrisoners.empty() || isOrder) return;
    isOrder = true;
    Prisoner* head = waitPrisoners.front().get();
    waitPrisoners.erase(waitPrisoners.begin());
    if (head) head->setNextPoint(workPoint.get());
    EventCenter::Send<EventDefine::GateWaitPrisonerCountChange>(gateNum, static_cast<int>(waitPrisoners.size()));
    if (GateMgr::Instance) GateMgr::Instance->CheckAllGateWaits();
    const engine::Vector3 w = waitPoint ? waitPoint->transform()->position() : transform()->position();
    for (size_t i = 0; i < waitPrisoners.size(); ++i) {
        Prisoner* p = waitPrisoners[i].get();
        if (!p) continue;
        if (i == 0) {
            p->setNextPoint(waitPoint.get());
        } else {
            const float y = p->transform()->position().y;
            p->setNextPosition({w.x + static_cast<float>(i), y, w.z}, "-x");
        }
    }
}

void Gate::hide_money() {
    if (money_up) money_up->SetActive(false);
}

} // namespace prison
