// Pointing hand: target, follow, timer and the click action on the pointed-at button.
#include "ui/effects/TaskShouzhi.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimation.h"
#include "framework/timers/TimerSys.h"

namespace prison {

namespace {
// How long the hand stays visible unless the button is clicked first, in milliseconds.
constexpr float kShowMs = 2000.0f;
}

// The hand is hidden through its alpha while the object stays active, so a CanvasGroup is added
// when the object has none.
void TaskShouzhi::Awake() {
    cg = engine::Ref<engine::CanvasGroup>(gameObject()->GetComponent<engine::CanvasGroup>());
    if (!cg) cg = engine::Ref<engine::CanvasGroup>(gameObject()->AddComponent<engine::CanvasGroup>());
    curRectTran = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    ani = engine::Ref<engine::UiAnimation>(gameObject()->GetComponent<engine::UiAnimation>());
    cg->alpha = 0;
}

// Points the hand at a button and shows it until the timer runs out or the button is clicked. A
// zero `v` makes it follow the button; any other value is a fixed local position.
void TaskShouzhi::SetTar(engine::Transform* btn, engine::Vector3 v) {
    if (!btn) return;
    engine::RectTransform* rect = engine::RectTransform::Of(btn->gameObject());
    isShow = true;
    target = engine::Ref<engine::RectTransform>(rect);
    engine::RectTransform* own = curRectTran.get();
    if (own && rect) own->SetScreenPosition(rect->ScreenPosition());
    if (!(v == engine::Vector3{})) {
        transform()->setLocalPosition(v);
        // Stops Update from pulling the hand back to the button's position.
        isShow = false;
    }
    PlayAni();
    if (auto* group = cg.get()) group->alpha = 1;
    engine::Ref<TaskShouzhi> self(this);
    TimerSys::Instance()->AddTimer(
        this,
        [self] {
            if (auto* hand = self.get()) hand->Close();
        },
        kShowMs, TimeUnit::MilliSecond, 1);
    // A target without a Button is still pointed at, but then only the timer closes the hand.
    if (auto* button = btn->gameObject()->GetComponent<engine::Button>()) {
        curBtn = engine::Ref<engine::Button>(button);
        curAct = button->AddListener([self] {
            if (auto* hand = self.get()) {
                hand->Close();
                hand->ResetBtn();
            }
        });
    }
}

void TaskShouzhi::Update() {
    if (!isShow) return;
    engine::RectTransform* rect = target.get();
    engine::RectTransform* own = curRectTran.get();
    if (rect && own) own->SetScreenPosition(rect->ScreenPosition());
}

// Hides the hand and ends the following. The click listener is separate and is removed by
// ResetBtn.
void TaskShouzhi::Close() {
    if (auto* group = cg.get()) group->alpha = 0;
    if (auto* anim = ani.get()) anim->Stop();
    isShow = false;
    target = {};
}

void TaskShouzhi::ResetBtn() {
    // Removal needs the id that AddListener returned, so the button and `curAct` are kept and
    // cleared as a pair.
    if (auto* button = curBtn.get()) button->RemoveListener(curAct);
    curBtn = {};
    curAct = 0;
}

void TaskShouzhi::PlayAni() {
    if (auto* anim = ani.get()) anim->Play();
}

} // namespace prison
