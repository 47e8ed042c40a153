// The animated tip of the welcome-back and salesman panels.
#include "ads/offers/AdsTip.h"

#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Text.h"
#include "framework/text/Localization.h"

namespace prison {
namespace {

// The tip's own text is preferred over one in its children. Prepare, Show and the end callback all
// use this lookup, so they work on the same text.
engine::Text* TextOf(engine::GameObject* tip) {
    if (!tip) return nullptr;
    if (auto* t = tip->GetComponent<engine::Text>()) return t;
    return tip->GetComponentInChildren<engine::Text>(true);
}

} // namespace

void AdsTip::Prepare(engine::GameObject* tip) {
    adsTip = engine::Ref<engine::GameObject>(tip);
    if (!tip) return;
    adsOrgPos = tip->transform()->localPosition();
    engine::Text* text = TextOf(tip);
    if (text) adsOrgColor = text->color;
    // A sequence from an earlier Prepare is ended before the new one replaces it.
    quence.Kill();
    quence = engine::Sequence::Create();
    // Relative, so kRise is added to the starting height instead of being the target height.
    quence.Append(engine::Animate::LocalMoveY(tip->transform(), kRise, kSeconds).SetRelative());
    if (text) quence.Join(engine::Animate::Fade(text, 1.0f, kSeconds));
    engine::Ref<engine::GameObject> held(tip);
    const engine::Vector3 pos = adsOrgPos;
    const engine::Color colour = adsOrgColor;
    // The callback holds copies of the place and colour and a Ref to the tip, so it does not
    // depend on this AdsTip.
    quence.AppendCallback([held, pos, colour] {
        engine::GameObject* g = held.get();
        if (!g) return;
        g->transform()->setLocalPosition(pos);
        if (engine::Text* t = TextOf(g)) t->color = colour;
    });
    quence.SetLink(tip);
    // The finished sequence is kept because Show restarts the same one each time.
    quence.SetAutoKill(false);
    quence.Pause();
}

void AdsTip::Show() {
    engine::GameObject* tip = adsTip.get();
    if (!tip) return;
    tip->SetActive(true);
    // Show can come in the middle of a rise, so place and colour are reset before the restart.
    tip->transform()->setLocalPosition(adsOrgPos);
    if (engine::Text* text = TextOf(tip)) {
        text->setText(Localization::Get("SalePanel_name2"));
        text->color = adsOrgColor;
    }
    quence.Restart();
}

} // namespace prison
