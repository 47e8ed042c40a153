// Copies over a real panel's buttons.
#include "guides/GuideCopyStep.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Lays tappable copies over two real buttons of a panel, the action first and the close after it.
// Awake binds the copies by name and hides the close copy; a derived step then finds the real
// buttons and hands them to Cover, which stores them and wires the taps to the two virtual
// handlers. The action handler moves on through SwitchToClose. LateUpdate lays both copies again
// from the stored buttons.
void GuideCopyStep::ReadBuilds(GuideCopyStep& g, const nlohmann::json& p) {
    engine::ReadProperty(p, "builds", g.builds);
}

void GuideCopyStep::Awake() {
    GuideStep::Awake();
    engine::Binder bind(this, gameObject()->name());
    // The action picks the child names, while the fields stay the same: "sj" gives "hi_btn_sj" and
    // "tr_hand_sj".
    const std::string copy = "hi_btn_" + action_, hand = "tr_hand_" + action_;
    bind.Optional("img_build", "img_build", img_build)
        .Optional("hi_btn_sj", copy, hi_btn_sj)
        .Optional("hi_btn_close", "hi_btn_close", hi_btn_close)
        .Optional("tr_hand_sj", hand, tr_hand_sj)
        .Optional("tr_hand_close", "tr_hand_close", tr_hand_close);
    if (engine::Image* picture = img_build.get()) picture->sprite = panels::LanguageSprite(builds);
    if (engine::GameObject* close = hi_btn_close.get()) close->SetActive(false);
}

void GuideCopyStep::LateUpdate() {
    GuideStep::LateUpdate();
    PlaceCopy(hi_btn_sj.get(), lo_btn_sj.get());
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
}

void GuideCopyStep::Cover(engine::GameObject* realSj, engine::GameObject* realClose) {
    lo_btn_sj = engine::Ref<engine::GameObject>(realSj);
    lo_btn_close = engine::Ref<engine::GameObject>(realClose);
    // Lays the copies at once, so the action copy is not shown at its template place until the
    // next frame's pass.
    LateUpdate();
    OnClick(hi_btn_sj.get(), [this] { OnSjButtonClicked(); });
    OnClick(hi_btn_close.get(), [this] { OnCloseButtonClosed(); });
    if (engine::GameObject* sj = hi_btn_sj.get()) sj->SetActive(true);
    Punch(tr_hand_sj.get());
}

void GuideCopyStep::SwitchToClose() {
    StopHand(tr_hand_sj.get());
    if (engine::GameObject* sj = hi_btn_sj.get()) sj->SetActive(false);
    if (engine::GameObject* close = hi_btn_close.get()) close->SetActive(true);
    // The close copy has just become active, so it is aligned before its hand starts.
    LateUpdate();
    Punch(tr_hand_close.get());
}

void GuideCopyStep::StopHands() {
    StopHand(tr_hand_sj.get());
    StopHand(tr_hand_close.get());
}

} // namespace prison
