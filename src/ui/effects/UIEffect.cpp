// Banners and bursts of the HUD.
#include "ui/effects/UIEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"

namespace prison {

namespace {
// Runs the HUD's two floating banners as tween sequences and restarts the two reward bursts. Awake
// fills the empty widget references and publishes Instance, and Start records where the green
// banner rests. A show call places its banner, kills that banner's earlier run and starts a new
// one through BannerRun. Each banner has its own sequence, so restarting one leaves the other
// alone.
constexpr float kTipRise = 100.0f;
constexpr float kGreenRise = 200.0f;

// The banner's run: rise over 1 s, stay, then back to `rest` and hidden.
engine::Sequence BannerRun(engine::GameObject* banner, float rise, float stay, engine::Vector3 rest) {
    engine::Ref<engine::GameObject> held(banner);
    auto seq = engine::Sequence::Create();
    seq.Append(engine::Animate::LocalMoveY(banner->transform(), rise, 1.0f).SetRelative());
    seq.AppendInterval(stay);
    // This step alone hides the banner and puts it back, so a run killed early does neither. The
    // banner is looked up again here because it may be gone by then.
    seq.AppendCallback([held, rest] {
        if (engine::GameObject* g = held.get()) {
            g->transform()->setLocalPosition(rest);
            g->SetActive(false);
        }
    });
    seq.SetLink(banner);
    seq.SetAutoKill(false);
    return seq;
}

void Restart(engine::ParticleSystem* burst) {
    if (!burst) return;
    burst->Stop();
    burst->Play();
}
} // namespace

void UIEffect::Awake() {
    Instance = engine::Ref<UIEffect>(this);
    engine::Binder bind(this, "UIEffect");
    // References that are already set are kept; only empty ones are looked up by child name.
    if (!Tip) bind.Required("Tip", "Tip", Tip);
    if (!txt_tip) bind.Required("txt_tip", "txt_tip", txt_tip);
    if (!TipGlow) bind.Optional("TipGlow", "fx_ui_xiaoxitishi", TipGlow);
    if (!GreenTip) bind.Required("GreenTip", "GreenTip", GreenTip);
    if (!GreenTipText && GreenTip)
        if (auto* child = engine::Binder::FindChild(GreenTip.get(), "Text"))
            GreenTipText = engine::Ref<engine::Text>(child->GetComponent<engine::Text>());
    if (!go_bomb_dollar_glow) bind.Optional("go_bomb_dollar_glow", "go_bomb_dollar_glow", go_bomb_dollar_glow);
    if (!go_bomb_diamond_glow) bind.Optional("go_bomb_diamond_glow", "go_bomb_diamond_glow", go_bomb_diamond_glow);
}

void UIEffect::Start() {
    // Must be read before the first ShowGreenTip moves the banner, which starts from this position
    // and returns to it.
    if (engine::GameObject* green = GreenTip.get()) greentipOrgPos = green->transform()->localPosition();
}

void UIEffect::OnDestroy() {
    quence.Kill();
    greenquence.Kill();
    // Another UIEffect may have taken Instance since, so only its current holder clears it.
    if (Instance.get() == this) Instance = {};
}

void UIEffect::ShowTip(const std::string& txt, bool effect, float posx, float posy) {
    engine::GameObject* tip = Tip.get();
    if (!tip) return;
    tip->SetActive(true);
    if (engine::Text* text = txt_tip.get()) text->setText(txt);
    tip->transform()->setLocalPosition(posx == 0 && posy == 0 ? engine::Vector3{} : engine::Vector3{posx, posy, 0});
    if (engine::GameObject* glow = TipGlow.get()) glow->SetActive(effect);
    // A fresh run from where the banner now stands; the relative rise starts from there.
    quence.Kill();
    quence = BannerRun(tip, kTipRise, 1.0f, engine::Vector3{});
}

void UIEffect::ShowGreenTip(const std::string& txt) {
    engine::GameObject* green = GreenTip.get();
    if (!green) return;
    green->SetActive(true);
    if (engine::Text* text = GreenTipText.get()) text->setText(txt);
    // The rise is relative: started from a run cut off 120 up, it would end at 320 instead of 200.
    green->transform()->setLocalPosition(greentipOrgPos);
    greenquence.Kill();
    greenquence = BannerRun(green, kGreenRise, 3.0f, greentipOrgPos);
}

void UIEffect::PlayBombDollarsEffect() {
    AudioMgr::getInstance()->PlaySound("baoQian");
    Restart(go_bomb_dollar_glow.get());
}

void UIEffect::PlayBombDiamondEffect() {
    AudioMgr::getInstance()->PlaySound("baoQian");
    Restart(go_bomb_diamond_glow.get());
}

} // namespace prison
