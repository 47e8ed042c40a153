// The guides' shared runner.
#include "guides/GuideStep.h"

#include "data/state/GameDataMgr.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "guides/overlay/HollowOutMask.h"
#include "ui/CameraCtrl.h"

namespace prison {

void GuideStep::Awake() {
    engine::Binder bind(this, gameObject()->name());
    bind.Optional("txt_warden", "txt_warden", txt_warden)
        .Optional("Txt_jieshao", "Txt_jieshao", Txt_jieshao)
        .Optional("go_wenan", "go_wenan", go_wenan)
        .Optional("go_btn_continue", "go_btn_continue", go_btn_continue)
        .Optional("content", "content", content)
        .Optional("mask", "mask", mask)
        .Optional("Target", "Target", Target);
    if (!Txt_jieshao) bind.Optional("txt_jieshao", "txt_jieshao", Txt_jieshao);
}

void GuideStep::OnDestroy() {
    killAllTweens();
    subscriptions_.Clear();
}

void GuideStep::killAllTweens() {
    for (const auto& h : hands_) StopHand(h.get());
    hands_.clear();
    sequence.Kill();
    StopBlink();
}

bool GuideStep::ContinueShown() const {
    const engine::GameObject* b = go_btn_continue.get();
    return b && b->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(b) > 0.0f;
}

// ---- talk box ----

void GuideStep::ShowSpeaker() {
    if (engine::Text* t = txt_warden.get()) t->setText(Localization::Get("GuidePanel1_tips1"));
}

void GuideStep::Talk(std::string_view key, float pause, bool showContinue, std::function<void()> after) {
    sequence.Kill();
    HideContinue();
    engine::Text* line = Txt_jieshao.get();
    if (line) line->setText("");
    engine::Sequence talk = engine::Sequence::Create();
    talk.SetLink(gameObject());
    if (line) talk.Append(engine::Animate::TypeText(line, Localization::Get(key), kTypeSeconds));
    if (pause > 0) talk.AppendInterval(pause);
    talk.AppendCallback(Guarded([this, showContinue, after] {
        if (showContinue) ShowContinue();
        if (after) after();
    }));
    sequence = talk;
}

void GuideStep::ShowContinue() {
    engine::GameObject* b = go_btn_continue.get();
    if (!b) return;
    b->SetActive(true);
    if (btn_sequence) return;
    auto* image = b->GetComponent<engine::Image>();
    if (!image) return;
    engine::Sequence blink = engine::Sequence::Create();
    blink.Append(engine::Animate::Fade(image, 1.0f, kBlinkSeconds))
        .Append(engine::Animate::Fade(image, 0.4f, kBlinkSeconds));
    blink.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false).SetLink(b);
    btn_sequence = blink;
}

void GuideStep::HideContinue() {
    if (engine::GameObject* b = go_btn_continue.get()) b->SetActive(false);
}

void GuideStep::StopBlink() {
    btn_sequence.Kill();
    btn_sequence = {};
}

void GuideStep::ScheduleAutoContinue(float seconds, std::function<void()> fn) {
    CancelAutoContinue();
    Invoke(std::move(fn), seconds, "autoContinue");
}

void GuideStep::CancelAutoContinue() { CancelInvoke("autoContinue"); }

void GuideStep::PlayClick() { AudioMgr::getInstance()->PlaySound("btnClicked"); }

// ---- hands ----

void GuideStep::Punch(engine::GameObject* hand) {
    if (!hand) return;
    hand->SetActive(true);
    engine::Animate::PunchPosition(hand->transform(), {20, 20, 0}, 0.4f, 1, 0.0f).SetLoops(-1, engine::LoopType::Yoyo);
    hands_.emplace_back(hand);
}

void GuideStep::Bob(engine::GameObject* hand) {
    if (!hand) return;
    hand->SetActive(true);
    engine::Animate::LocalMoveY(hand->transform(), 50, 0.5f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    hands_.emplace_back(hand);
}

void GuideStep::PlaceHand(engine::GameObject* hand, engine::GameObject* target, float dy, float scale) {
    engine::RectTransform* h = hand ? engine::RectTransform::Of(hand) : nullptr;
    engine::RectTransform* t = target ? engine::RectTransform::Of(target) : nullptr;
    if (!h || !t) return;
    t->ComputeScreenRect();
    const engine::Vector2 at = t->ScreenPosition();
    const engine::Vector2 s = t->screenScale();
    h->SetScreenPosition({at.x, at.y + dy * s.y});
    hand->transform()->setLocalScale({scale, scale, scale});
}

void GuideStep::StopHand(engine::GameObject* hand) {
    if (!hand) return;
    engine::Tweens::Kill(hand->transform());
    engine::Tweens::Kill(hand);
}

// ---- hole and copies ----

void GuideStep::SizeHole(float width, float height) {
    if (engine::RectTransform* hole = Target.get()) hole->sizeDelta = {width, height};
}

bool GuideStep::PlaceCopy(engine::GameObject* copy, engine::GameObject* real) {
    engine::RectTransform* c = copy ? engine::RectTransform::Of(copy) : nullptr;
    engine::RectTransform* r = real ? engine::RectTransform::Of(real) : nullptr;
    if (!c || !r) return false;
    c->SetScreenPosition(r->ScreenPosition());
    return true;
}

engine::GameObject* GuideStep::Child(std::string_view name) const {
    return engine::Binder::FindChild(gameObject(), name);
}

void GuideStep::OnClick(engine::GameObject* button, std::function<void()> handler) {
    auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (b) b->AddListener(Guarded(std::move(handler)));
}

void GuideStep::OnClick(std::string_view childName, std::function<void()> handler) {
    OnClick(Child(childName), std::move(handler));
}

std::function<void()> GuideStep::Guarded(std::function<void()> fn) {
    return [self = engine::Ref<GuideStep>(this), fn = std::move(fn)] {
        if (self && !self->isDestroyPending() && fn) fn();
    };
}

// ---- camera ----

void GuideStep::Fly(const Flight& flight, std::function<void()> then) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Flight f = flight;
    engine::Animate::Move(cam->transform(), f.point, f.seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([f, then = Guarded(std::move(then))] {
            if (f.storeOffset)
                if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->CameraOffset(f.point);
            if (f.releaseSceneTaps)
                if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = false;
            then();
        });
}

} // namespace prison
