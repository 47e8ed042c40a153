// The boost buttons' cycle.
#include "ads/boosts/TransportPrisonerTime.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/timers/TimerSys.h"
#include "ui/MainPanel.h"

namespace prison {

namespace {

using State = TransportPrisoner_Type;

// Awake adds each button here and OnDestroy takes it out, and Of and At search the list in that
// order of adding. An entry can read null, so readers test the Ref before they use it.
std::vector<engine::Ref<TransportPrisonerTime>>& cycles() {
    static engine::WorldLocal<std::vector<engine::Ref<TransportPrisonerTime>>> held;
    return *held;
}

// Starts from the object's own name and puts each parent's name in front while climbing, so the
// root comes first. At compares this string with the path it is given.
std::string pathOf(const engine::GameObject* g) {
    std::string path = g->name();
    for (const engine::Transform* t = g->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// The countdown text of the transport and production buttons, looked up by tag (a shown one only).
const char* countdownTag(function_Type type) {
    switch (type) {
    case function_Type::yunshuqiufan: return "TransportPrisonerTimedaojishi";
    case function_Type::jiasushengchan: return "TransportPrisonerTimedaojishiTwo";
    // The gate button has no tag, and nullptr makes writeCountdown use the textDaojishi node
    // instead.
    default: return nullptr;
    }
}

} // namespace

TransportPrisonerTime* TransportPrisonerTime::Of(function_Type type) {
    // A button marked for destruction stays listed until its OnDestroy runs, so it is skipped
    // here. The first live match wins.
    for (const auto& ref : cycles())
        if (TransportPrisonerTime* c = ref.get(); c && !c->isDestroyPending() && c->TorJ_Type == type) return c;
    return nullptr;
}

TransportPrisonerTime* TransportPrisonerTime::At(std::string_view path) {
    for (const auto& ref : cycles())
        if (TransportPrisonerTime* c = ref.get(); c && !c->isDestroyPending() && pathOf(c->gameObject()) == path)
            return c;
    return nullptr;
}

const char* TransportPrisonerTime::PathOf(function_Type type) {
    switch (type) {
    case function_Type::yunshuqiufan: return "Canvas/Panel/bot/RightBanner/yunshuqiufan";
    case function_Type::jiasushengchan: return "Canvas/Panel/bot/RightBanner/jiasushengchan";
    case function_Type::jiasutongdao: return "Canvas/Panel/bot/RightBanner/jiasutongdao";
    default: return "";
    }
}

void TransportPrisonerTime::Awake() {
    cycles().emplace_back(this);
    // A button already set through the template is kept; the component lookup is the fallback.
    if (!thisbutton) thisbutton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void TransportPrisonerTime::OnDestroy() {
    auto& list = cycles();
    // Entries that no longer resolve are dropped along with this one.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
               list.end());
}

void TransportPrisonerTime::Start() {
    // -1 means that a counter is not running. 0 cannot serve for that, because tick reads 0 as
    // "just ran out".
    realdoubleTime = -1;
    realcirculateTime = -1;
    if (engine::GameObject* fx = texiao.get()) fx->SetActive(false);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // The size has to be recorded before it is set to zero, since Show restores the button
        // from orgSizeDelta.
        orgSizeDelta = rect->sizeDelta();
        rect->setSizeDelta({0, 0});
    }
    takeTouches(false);
}

// A collapsed button takes no touches (a rectangle of no size still holds its own centre point).
void TransportPrisonerTime::takeTouches(bool on) {
    if (auto* face = GetComponent<engine::Graphic>()) face->raycastTarget = on;
}

void TransportPrisonerTime::Hide() {
    transform()->setLocalScale({0, 0, 0});
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->setSizeDelta({0, 0});
    if (engine::GameObject* fx = texiao.get()) fx->SetActive(false);
    takeTouches(false);
}

void TransportPrisonerTime::Show() {
    transform()->setLocalScale({1, 1, 1});
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->setSizeDelta(orgSizeDelta);
    if (engine::GameObject* fx = texiao.get()) fx->SetActive(true);
    takeTouches(true);
}

void TransportPrisonerTime::Update() {
    utime += engine::Time::deltaTime();
    if (utime < kTickSeconds) return;
    // The overshoot past half a second is dropped, so ticks are at least kTickSeconds apart. The
    // routines hold each counter value for a second, which normally lets a tick see the 0.
    utime = 0;
    tick();
}

bool TransportPrisonerTime::alarmShown() const {
    MainPanel* hud = MainPanel::Instance.get();
    engine::GameObject* alarm = hud ? hud->AlarmIcon.get() : nullptr;
    // Without a HUD or an alarm icon the alarm counts as not shown.
    return alarm && alarm->activeSelf();
}

void TransportPrisonerTime::sendEndEvent() const {
    switch (TorJ_Type) {
    case function_Type::yunshuqiufan: EventCenter::Send<EventDefine::PrisonCountNor>(); break;
    case function_Type::jiasushengchan: EventCenter::Send<EventDefine::GameSpeedNor>(); break;
    case function_Type::jiasutongdao: EventCenter::Send<EventDefine::GateSpeedNor>(); break;
    case function_Type::Null: break;
    }
}

// The steps run in order on the same turnoffLater, so a state set by one step is seen by later
// ones in the same call. A boost that ends in step 3, for example, is hidden in step 6, and the
// following tick begins the new wait.
void TransportPrisonerTime::tick() {
    // 1. A new wait.
    if (turnoffLater == State::start) {
        turnoffLater = State::start_now;
        realcirculateTime = circulateTime;
        if (engine::Button* b = thisbutton.get()) b->interactable = true;
        // The previous routine is stopped first, otherwise two of them would decrement the same
        // counter and the wait would run too fast.
        StopCoroutine(circulateTimeEtor);
        circulateTimeEtor = StartCoroutine(waitRoutine());
    }
    // 2. An offer granted the boost: the countdown.
    if (turnoffLater == State::stay) {
        if (engine::Button* b = thisbutton.get()) b->interactable = false;
        turnoffLater = State::stay_now;
        realdoubleTime = doubleTime;
        if (engine::GameObject* text = textDaojishi.get()) text->SetActive(true);
        StopCoroutine(daojishiIEtor);
        daojishiIEtor = StartCoroutine(countdownRoutine());
    }
    // 3. The boost is over, once: the countdown stays at 0 for a whole second, so only a running
    // boost ends here (a new wait begun meanwhile would otherwise end it again and be lost).
    if (turnoffLater == State::stay_now && realdoubleTime == 0) {
        if (engine::GameObject* text = textDaojishi.get()) text->SetActive(false);
        sendEndEvent();
        turnoffLater = State::end;
    }
    // 4. Offer (the wait is over) or keep showing the running boost.
    const bool transportWaiting = TorJ_Type == function_Type::yunshuqiufan && turnoffLater == State::start_now;
    // The other two buttons appear as soon as the wait reads 0. The transport button is held back
    // while it waits and the alarm is shown, but its running boost is displayed regardless.
    if ((realcirculateTime == 0 || turnoffLater == State::stay_now) && !(transportWaiting && alarmShown())) {
        // This branch is entered on every tick of a running boost, so the flag keeps the hand from
        // being scheduled again each time.
        if (!isShouzhi && shouzhi) {
            isShouzhi = true;
            TimerSys::Instance()->AddTimer(
                this,
                [self = engine::Ref<TransportPrisonerTime>(this)] {
                    // The button or its hand may be gone when the delay ends, so both are looked
                    // up again.
                    if (TransportPrisonerTime* c = self.get())
                        if (engine::GameObject* hand = c->shouzhi.get()) hand->SetActive(true);
                },
                kHandDelayMs, TimeUnit::MilliSecond, 1);
        }
        Show();
    }
    // 5. The transport button follows the queue alarm once its wait is over.
    if (transportWaiting) {
        // While the counter is still at 0 or above the alarm is not followed yet. Returning here
        // skips no work, because a waiting transport button is in start_now and step 6 needs end.
        if (realcirculateTime != -1) return;
        if (alarmShown())
            Hide();
        else
            Show();
    }
    // 6. Hidden until the next wait.
    if (turnoffLater == State::end) {
        Hide();
        turnoffLater = State::start;
    }
}

engine::Routine TransportPrisonerTime::waitRoutine() {
    // With circulateTime 60 the first pass leaves 59 and the sixtieth leaves 0. That 0 stands for
    // one second, then the counter drops to -1 and the next pass ends the routine.
    for (;;) {
        if (realcirculateTime < 0) co_return;
        --realcirculateTime;
        co_yield engine::Wait::Seconds(1.0f);
    }
}

engine::Routine TransportPrisonerTime::countdownRoutine() {
    bool first = true;
    for (;;) {
        // The text is written before the decrement. From 120, the first pass writes nothing and
        // leaves 119; a second later the text reads "01:59" and the counter goes to 118.
        if (!first) writeCountdown(realdoubleTime);
        first = false;
        if (realdoubleTime < 0) co_return;
        --realdoubleTime;
        co_yield engine::Wait::Seconds(1.0f);
    }
}

void TransportPrisonerTime::writeCountdown(int seconds) {
    if (seconds < 0) return; // the text shows "00:00" last
    engine::GameObject* target = nullptr;
    // Since a tag finds a shown text only, a write after tick has hidden the countdown finds no
    // target and is dropped.
    if (const char* tag = countdownTag(TorJ_Type))
        target = engine::GameObject::FindWithTag(tag);
    else
        target = textDaojishi.get();
    engine::Text* text = target ? target->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    text->setText(buffer);
}

} // namespace prison
