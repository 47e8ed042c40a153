// The workstation's cycle: start, per-frame progress, end effects, the delayed payment and the rebuild stop.
#include "lines/ProLine.h"

#include <algorithm>
#include <string_view>

#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/PrefIntReader.h"
#include "world/prisoners/FuncUtil.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Ref;
using Keys = GameGamePlayerPrefsKey;

// Runs one station's work cycle from the prisoner's arrival to the payment. ShowImage starts the
// cycle, WorkAction advances it, and finishCycle ends it and broadcasts the line's finished event,
// on which the manager may reserve the station for the next prisoner at once. The payment trails
// behind: AfterFinishWork records it as pending and hide_money settles it after a delay.
// StopWorkForUpgrade must be called before a rebuild removes the station, so that pending payments
// are settled while it still exists.
constexpr std::string_view kLine7Model = "Prefabs/Building/ProLine7/proLine7";
constexpr float kLine7TimerShift = 1.3f;

// The finished event of a work point's line: 57, 60, ... 78 for PROLINE1..PROLINE8.
bool finishedEventOf(const Point* point, EventDefine& out) {
    return lineFinishedEvent(point, POINT_TYPE::PROLINE1, POINT_TYPE::PROLINE8, EventDefine::ProLineFinishedSendToPLM1,
                             out);
}

// Asked at every start and end of a cycle.
constinit PrefIntReader userGuideComplete{Keys::UserGuideComplete, 0};
constinit PrefIntReader firstStartWork{Keys::Guide_first_start_work, 0};
constinit PrefIntReader firstFinishWork{Keys::FirstFinishWork, 0};

bool guideComplete() { return userGuideComplete.Get() != 0; }

} // namespace

void ProLine::ReadTemplateProperties(ProLine& s, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    readStationProperties(s, p, ctx);
    readRef(p, "pro7Ps", ctx, s.pro7Ps);
}

ProLine::~ProLine() = default;

void ProLine::Awake() { awakeStation(); }

void ProLine::ShowImage(Prisoner* prisoner, float workingTime) {
    savePrisoner = Ref<Prisoner>(prisoner);
    // Until the guide is complete, the cycle time is divided by kTutorialSpeed.
    showTime = guideComplete() ? workingTime : workingTime / kTutorialSpeed;
    // The prisoner and the time are already stored at this point, but the cycle starts only if he
    // stands at this station's own work point.
    if (!prisoner || prisoner->ArriveSavePoint.get() != workPoint.get()) return;
    startCycle(showTime);
    if (firstStartWork.Get() == 0) {
        // The flag is written before the event goes out, so a handler that starts another cycle
        // does not send it again.
        GamePlayerPrefs::SetInt(Keys::Guide_first_start_work, 1);
        EventCenter::Send<EventDefine::GuideFirstStartWork>();
    }
    const bool line7 = gameObject()->name().find(kLine7Model) != std::string::npos;
    showTimer(line7 ? kLine7TimerShift : 0.0f);
    PrisonerPlayAction();
    ProLinePlayAction();
}

void ProLine::WorkAction() {
    if (!cycleRunning()) return;
    if (advanceCycle()) finishCycle();
    fillTimerBar();
}

void ProLine::finishCycle() {
    // The finished broadcast may seat the queue's head here: keep who finished.
    const Ref<Prisoner> finished = savePrisoner;
    // Must come before the broadcast: it stops the prisoner who is leaving, and the broadcast may
    // already put the next one in savePrisoner.
    AfterFinishWork();
    EventDefine e{};
    if (finishedEventOf(workPoint.get(), e)) EventCenter::Broadcast(e, this);
    if (firstFinishWork.Get() == 0) {
        GamePlayerPrefs::SetInt(Keys::FirstFinishWork, 1);
        EventCenter::Send<EventDefine::FirstFinishWork>();
        if (finished) {
            finished->SetAgentSpeen(2.0f);
            finished->SetAgentAcceleration(8.0f);
        }
        EventCenter::Send<EventDefine::GuideResumeCar>();
    }
}

void ProLine::AfterFinishWork() {
    endCycleEffects(true);
    PrisonerStopAction();
    ProLineStopAction();
    if (cutShort_) return; // the station goes in this frame: no popup, no payment
    GameObject* popup = showMoneyPopup();
    // A new cycle can end while an earlier payment still waits, so each gets its own id and the
    // delayed call captures that, not the popup.
    const int id = ++nextPayment_;
    pending_.push_back({id, Ref<GameObject>(popup)});
    Invoke([this, id] { hide_money(id); }, kPayDelay);
}

void ProLine::hide_money(int payment) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == payment; });
    // When pay() has settled this id early, the delayed call finds nothing here and does not pay
    // twice.
    if (it == pending_.end()) return;
    const Ref<GameObject> popup = it->popup;
    // Erased before the event is sent, so a handler that leads back here cannot settle the same
    // payment again. The popup is copied first because erasing ends the iterator.
    pending_.erase(it);
    returnPopup(popup.get());
    // The line to be paid is derived from the station object's name, so the name has to survive
    // until the last payment.
    EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(FuncUtil::GetPLIdByPLName(gameObject()->name()));
}

void ProLine::pay() {
    while (!pending_.empty()) hide_money(pending_.front().id);
}

void ProLine::StopWorkForUpgrade() {
    // Finished cycles are paid first, before anything is done about the current prisoner.
    pay();
    if (isShow) {
        // A running cycle is cut short. If the station is only reserved and its prisoner still on
        // the way, his movement flags are cleared and he is sent out for arrangement again, since
        // his target is about to vanish.
        cutCycleShort();
    } else if (isOrder && savePrisoner) {
        savePrisoner->isMovingPoint = false;
        savePrisoner->isMovingPosition = false;
        EventCenter::Send<EventDefine::ReArrangePrisonToWork>(savePrisoner.get());
    }
}

void ProLine::ProLinePlayAction() {
    setPartsVisible(true);
    if (pd) pd->Play();
    // Both the director and these particles are optional, so a model without them just shows its
    // parts.
    if (pro7Ps) pro7Ps->Play();
}

void ProLine::PrisonerStopAction() { stopPrisoner(EventDefine::ProLineFinishedSendToPM); }

void ProLine::ProLineStopAction() {
    setPartsVisible(false);
    if (pd) pd->Stop();
    if (pro7Ps) pro7Ps->Stop();
}

} // namespace prison
