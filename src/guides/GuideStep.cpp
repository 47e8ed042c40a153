// The guides' shared runner.
#include "guides/GuideStep.h"

#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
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
#include "world/facilities/Cell.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"

namespace prison {

// Gives the guide steps their common machinery: a typed talk line with a continue button, looping
// hands, a hole that follows a scene object, copies laid over real widgets, and camera flights.
// Awake finds the widgets, and since each may be missing, the methods test them before use.
// Callbacks that touch the step go through Guarded, because animations and clicks can fire after
// it is gone. Looping hands are recorded in hands_, and OnDestroy stops them along with the talk
// and the blink.
void GuideStep::Awake() {
    engine::Binder bind(this, gameObject()->name());
    bind.Optional("txt_warden", "txt_warden", txt_warden)
        .Optional("Txt_jieshao", "Txt_jieshao", Txt_jieshao)
        .Optional("go_wenan", "go_wenan", go_wenan)
        .Optional("go_btn_continue", "go_btn_continue", go_btn_continue)
        .Optional("content", "content", content)
        .Optional("mask", "mask", mask)
        .Optional("Target", "Target", Target)
        .Optional("tr_hand", "tr_hand", tr_hand);
    // The second spelling is tried when the first found nothing, so templates with either name
    // work.
    if (!Txt_jieshao) bind.Optional("txt_jieshao", "txt_jieshao", Txt_jieshao);
}

// Places the hole after the frame's Update calls, from the camera's current view, so it keeps up
// with a moving camera. With no object, hole or camera it stays where it was.
void GuideStep::LateUpdate() {
    engine::GameObject* object = holeObject_.get();
    engine::RectTransform* hole = Target.get();
    engine::Camera* cam = engine::Camera::main();
    if (!object || !hole || !cam) return;
    const engine::Vector3 s = cam->WorldToScreenPoint(SceneAnchor(object));
    hole->SetScreenPosition({s.x, s.y});
}

void GuideStep::OnDestroy() {
    // The call is virtual, so a step that overrides killAllTweens has its own animations stopped
    // here too.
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
    // An active button inside a fully transparent canvas group does not count as shown, so touches
    // and timers cannot continue through it.
    return b && b->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(b) > 0.0f;
}

// ---- talk box ----

void GuideStep::ShowSpeaker() {
    if (engine::Text* t = txt_warden.get()) t->setText(Localization::Get("GuidePanel1_tips1"));
}

// Builds one sequence of typing, pause and callback. With a pause of 0.5 the callback comes after
// 0.8 + 0.5 = 1.3 s. Without a line widget the typing is left out, but the callback still runs.
// The previous talk is killed first, or its callback could show the button over the new line.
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
    // The blink is built once and kept; later talks just hide and show the button while the same
    // loop goes on.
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
    // ShowContinue tests this handle, so it must be empty before a new blink can be built.
    btn_sequence = {};
}

// The name "autoContinue" is the key that CancelAutoContinue uses. Cancelling first keeps at most
// one automatic continue pending per step.
void GuideStep::ScheduleAutoContinue(float seconds, std::function<void()> fn) {
    CancelAutoContinue();
    Invoke(std::move(fn), seconds, "autoContinue");
}

void GuideStep::CancelAutoContinue() { CancelInvoke("autoContinue"); }

void GuideStep::PlayClick() { AudioMgr::getInstance()->PlaySound("btnClicked"); }

void GuideStep::TalkThenPoint(std::string_view key) {
    // The hand appears about 1.8 s after the call: 0.8 s of typing plus the 1 s pause.
    Talk(key, 1.0f, false, [this] {
        SizeHole(400, 400);
        Punch(tr_hand.get());
    });
}

// ---- hands ----

void GuideStep::Punch(engine::GameObject* hand, engine::Vector3 by) {
    if (!hand) return;
    hand->SetActive(true);
    engine::Animate::PunchPosition(hand->transform(), by, 0.4f, 1, 0.0f).SetLoops(-1, engine::LoopType::Yoyo);
    // The loop has no end of its own; recording the hand lets killAllTweens stop it.
    hands_.emplace_back(hand);
}

void GuideStep::Bob(engine::GameObject* hand) {
    if (!hand) return;
    hand->SetActive(true);
    // The move is relative, so a hand at local y 10 swings between 10 and 60. Lay the hand in its
    // place before starting the loop.
    engine::Animate::LocalMoveY(hand->transform(), 50, 0.5f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    hands_.emplace_back(hand);
}

void GuideStep::Sway(engine::GameObject* hand, engine::Vector3 by, float seconds) {
    if (!hand) return;
    hand->SetActive(true);
    engine::Animate::LocalMove(hand->transform(), by, seconds).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
    hands_.emplace_back(hand);
}

void GuideStep::PlaceHand(engine::GameObject* hand, engine::GameObject* target, float dy, float scale) {
    engine::RectTransform* h = hand ? engine::RectTransform::Of(hand) : nullptr;
    engine::RectTransform* t = target ? engine::RectTransform::Of(target) : nullptr;
    if (!h || !t) return;
    t->ComputeScreenRect();
    const engine::Vector2 at = t->ScreenPosition();
    const engine::Vector2 s = t->screenScale();
    // dy is in the target's units and is scaled to the screen: -100 at a scale of 0.5 puts the
    // hand 50 pixels lower.
    h->SetScreenPosition({at.x, at.y + dy * s.y});
    hand->transform()->setLocalScale({scale, scale, scale});
}

void GuideStep::StopHand(engine::GameObject* hand) {
    if (!hand) return;
    // The loops above run on the transform, so killing by the object alone would miss them. The
    // hand stays visible.
    engine::Tweens::Kill(hand->transform());
    engine::Tweens::Kill(hand);
}

// ---- hole and copies ----

void GuideStep::SizeHole(float width, float height) {
    if (engine::RectTransform* hole = Target.get()) hole->setSizeDelta({width, height});
}

void GuideStep::HoleOverSceneObject(engine::GameObject* object) {
    holeObject_ = engine::Ref<engine::GameObject>(object);
    // Places the hole at once instead of at the next LateUpdate. The qualified name skips a
    // derived step's override.
    GuideStep::LateUpdate();
}

// The object must not be null. The collider's centre is preferred, since an object's own position
// may lie at its edge or base.
engine::Vector3 GuideStep::SceneAnchor(engine::GameObject* object) {
    if (const auto* c = object->GetComponent<engine::Collider>()) return c->bounds().center();
    return object->transform()->position();
}

// Looks first among the children of the first gate or cell block. If none there is active with the
// tag, these tags too fall through to the search by distance from the screen centre.
engine::GameObject* GuideStep::FramedObject(std::string_view tag) {
    engine::GameObject* building = nullptr;
    if (tag == "GateTag" && GateMgr::Instance && !GateMgr::Instance->gates().empty())
        building = GateMgr::Instance->gates().front()->gameObject();
    if (tag == "CellTag" && CellMgr::Instance && !CellMgr::Instance->cells.empty() && CellMgr::Instance->cells.front())
        building = CellMgr::Instance->cells.front()->gameObject();
    if (building)
        for (engine::GameObject* c : building->children())
            if (c->tag() == tag && c->activeInHierarchy()) return c;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& o : engine::World::Get().objects()) {
        if (o->tag() != tag || !o->activeInHierarchy() || o->isDestroyPending()) continue;
        const engine::Vector3 s = cam->WorldToScreenPoint(SceneAnchor(o.get()));
        const float d = (engine::Vector2{s.x, s.y} - centre).magnitude();
        // bestDistance starts at 0, so the test for an empty best is what admits the first
        // candidate. On a tie the earlier object stays.
        if (!best || d < bestDistance) best = o.get(), bestDistance = d;
    }
    return best;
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
    // Holds a Ref instead of the bare pointer and also tests for a pending destroy, which covers
    // the time between Destroy and the actual removal. An empty fn is allowed; Fly relies on that
    // when no follow-up is given.
    return [self = engine::Ref<GuideStep>(this), fn = std::move(fn)] {
        if (self && !self->isDestroyPending() && fn) fn();
    };
}

// ---- camera ----

engine::Vector3 GuideStep::FramingPoint(engine::Vector3 point, engine::GameObject* object) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !object) return point;
    engine::Transform* t = cam->transform();
    const engine::Vector3 was = t->position();
    // The camera is moved for the measurement and put back before any return, so the trial
    // position does not remain.
    t->setPosition(point);
    const engine::Vector3 s = cam->WorldToScreenPoint(SceneAnchor(object));
    t->setPosition(was);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Well inside means the middle 70 percent on both axes: on a width of 1000, x between 150 and
    // 850.
    if (s.x > 0.15f * w && s.x < 0.85f * w && s.y > 0.15f * h && s.y < 0.85f * h) return point;
    const engine::Vector3 forward = t->rotation() * engine::Vector3{0, 0, 1};
    const engine::Vector3 at = SceneAnchor(object);
    // A camera looking level or upwards has no usable point behind the object at that height, and
    // the division below would approach zero.
    if (forward.y > -1e-3f) return point;
    // Steps back from the object along the view line to the wanted height. With point.y 122.4,
    // at.y 2.4 and forward.y -0.8 the factor is -150, which raises y by 120 to 122.4 and keeps the
    // object on the camera's axis.
    return at + forward * ((point.y - at.y) / forward.y);
}

void GuideStep::Fly(const Flight& flight, std::function<void()> then) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Flight f = flight;
    engine::Animate::Move(cam->transform(), f.point, f.seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([f, then = Guarded(std::move(then))] {
            if (f.storeOffset)
                if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->CameraOffset(f.point);
            if (GameDataMgr* data = GameDataMgr::Instance.get()) {
                if (f.releaseSceneTaps) data->bInGuideUIStage = false;
                if (f.endNonForced) data->bInNonForceGuideStage = false;
            }
            // Unlike then, atEnd is not guarded, so it must not rely on the step still existing.
            // It runs after the flags are changed and before then.
            if (f.atEnd) f.atEnd();
            then();
        });
}

} // namespace prison
