// The incident marker's placement and click.
#include "incidents/ui/TwMoveUI.h"

#include "engine/SaveStore.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/model/EvtContr.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

// Holds a marker over a world point and turns its click into the dispatch panel. Awake caches the
// rectangle, button and scene objects, FixedUpdate moves the rectangle, and DoClick asks the
// incident point to open its panel. The target `go` and the point `ec` come from outside, and
// until they are set the marker neither moves nor reacts.
void TwMoveUI::Awake() {
    pos = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    btn = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (!cameraUI)
        if (engine::GameObject* cam = engine::GameObject::FindIncludingInactive("UICamera"))
            cameraUI = engine::Ref<engine::Camera>(cam->GetComponent<engine::Camera>());
    if (!canvas)
        if (engine::GameObject* c = engine::GameObject::FindIncludingInactive("Canvas"))
            canvas = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(c));
    engine::Ref<TwMoveUI> self(this);
    if (engine::Button* b = btn.get())
        b->AddListener([self] {
            if (TwMoveUI* m = self.get()) m->DoClick();
        });
}

void TwMoveUI::FixedUpdate() {
    engine::Transform* target = go.get();
    engine::RectTransform* rect = pos.get();
    engine::Camera* cam = engine::Camera::main();
    if (!target || !rect || !cam) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(target->position());
    // The anchored position that puts the marker's pivot on that screen point, in the units of
    // the canvas it lives in (the placement is linear in the anchored position).
    engine::Vector2 pivot, size, pivotNorm, scale;
    engine::RectTransform::ParentFrame(gameObject(), pivot, size, pivotNorm, scale);
    // Both scales are divisors below, so a frame collapsed on either axis leaves the marker where
    // it is.
    if (scale.x == 0 || scale.y == 0) return;
    const engine::Vector2 now = rect->ScreenPosition();
    // The screen distance still missing is divided by the scale and added to the current position:
    // target 300, now 260 and scale 2 move the anchor by 20. The other axis is written back
    // unchanged.
    rect->setAnchoredPosition(
        {rect->anchoredPosition().x + ((screen.x - now.x) / scale.x), rect->anchoredPosition().y});
    rect->setAnchoredPosition(
        {rect->anchoredPosition().x, rect->anchoredPosition().y + ((screen.y - now.y) / scale.y)});
}

void TwMoveUI::SetEc(EvtContr* e) { ec = engine::Ref<EvtContr>(e); }

void TwMoveUI::DoClick() {
    EvtContr* e = ec.get();
    if (!e || !e->isCanClick) return;
    e->OpenHeroPanel();
    // The fallback of 0 makes a save without this key count as a tutorial still running.
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
        NewUIManger::Instance()->LoadGui();
        IncidentTutorialSteps::HollowOutMove(7);
    }
}

} // namespace prison
