// The incident tutorial overlay: its widgets, the placing of hole, finger and talk box, the re-alignment and the
// finish.
#include "guides/GuideJailerUI1.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/text/Localization.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/CombatEndPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/MainPanel.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {

// The frame a node's anchored position is measured in: its parent's scale on screen.
engine::Vector2 parentScale(engine::RectTransform* r) {
    engine::Vector2 pivot, size, pivotNorm, scale;
    // ParentFrame fills four values; only the scale is needed, to turn screen distances into units
    // of the anchored position.
    engine::RectTransform::ParentFrame(r->gameObject(), pivot, size, pivotNorm, scale);
    return scale;
}

// Moves a node's pivot to a screen point through its anchored position (its local offset untouched).
void anchorAt(engine::RectTransform* r, engine::Vector2 screen, bool moveX = true) {
    const engine::Vector2 scale = parentScale(r);
    // A parent scaled to zero on either axis would mean a division by zero, so the node stays
    // where it is.
    if (scale.x == 0 || scale.y == 0) return;
    // The distance still to go is measured on screen and divided by the parent's scale: a target
    // 30 pixels to the right under a scale of 0.5 adds 60 to the anchored x.
    const engine::Vector2 now = r->ScreenPosition();
    if (moveX)
        r->setAnchoredPosition({r->anchoredPosition().x + ((screen.x - now.x) / scale.x), r->anchoredPosition().y});
    r->setAnchoredPosition({r->anchoredPosition().x, r->anchoredPosition().y + ((screen.y - now.y) / scale.y)});
}

} // namespace

void GuideJailerUI1::Awake() {
    GuideStep::Awake(); // "Target", the hole
    engine::Binder bind(this, "GuideJailerUI1");
    bind.Required("DialogBox_TitleText", "DialogBox_TitleText", DialogBox_TitleText)
        .Required("DialogBox_ContentText", "DialogBox_ContentText", DialogBox_ContentText)
        .Required("DialigBox", "DialigBox", DialigBox)
        .Required("Target", "Target", Target)
        .Required("Finger", "Finger", Finger)
        .Required("FreeBtn", "FreeBtn", FreeBtn)
        .Required("finshBTN", "finshBTN", finshBTN)
        .Optional("HollowOut", "HollowOut", HollowOut)
        .Optional("TalkPos", "TalkPos", TalkPos);
    // Two nodes with nearly the same name: DialigBox is the one that gets moved, its child
    // DialogBox the one switched on and off.
    if (engine::RectTransform* box = DialigBox.get())
        dialogBox = engine::Ref<engine::GameObject>(incidents::FindBelow(box->gameObject(), "DialogBox"));
    txt_warden = DialogBox_TitleText;
    isGuide = true;
}

void GuideJailerUI1::SetText(std::string_view key) {
    if (engine::Text* t = DialogBox_TitleText.get()) t->setText(Localization::Get("GuidePanel1_tips1"));
    if (engine::Text* t = DialogBox_ContentText.get()) t->setText(Localization::Get(key));
}

void GuideJailerUI1::SetDialogPos(float y) {
    if (engine::RectTransform* box = DialigBox.get()) box->setAnchoredPosition({0, y});
}

void GuideJailerUI1::dialogAt(engine::GameObject* point) {
    engine::RectTransform* box = DialigBox.get();
    engine::RectTransform* at = point ? engine::RectTransform::Of(point) : nullptr;
    if (!box || !at) return;
    // The returned rectangle is dropped; the call belongs before the ScreenPosition read on the
    // next line.
    at->ComputeScreenRect();
    // Only the height is taken over. The box keeps its x, whereas SetDialogPos sets it back to 0.
    anchorAt(box, at->ScreenPosition(), false);
}

// ---- hole and finger ----

void GuideJailerUI1::placeOver(engine::RectTransform* node, engine::GameObject* widget, engine::Vector2 size) {
    engine::RectTransform* w = widget ? engine::RectTransform::Of(widget) : nullptr;
    if (!node || !w) return;
    const engine::Rect r = w->ComputeScreenRect();
    // anchorAt moves the pivot, so the node is centred on the widget only if its own pivot is in
    // its middle.
    anchorAt(node, r.center());
    // A negative x asks for the widget's size, converted to the parent's units: 200 pixels wide
    // under a scale of 0.5 becomes 400. A size of {0, 0} is taken literally.
    if (size.x < 0) {
        const engine::Vector2 scale = parentScale(node);
        if (scale.x == 0 || scale.y == 0) return;
        size = {r.width / scale.x, r.height / scale.y};
    }
    node->setSizeDelta(size);
}

void GuideJailerUI1::holeAt(engine::Vector2 local, engine::Vector2 size) {
    engine::RectTransform* hole = Target.get();
    if (!hole) return;
    hole->setAnchoredPosition(local);
    // Cleared so that the anchored position alone decides the place; placeFinger adds both.
    hole->transform()->setLocalPosition({0, 0, 0});
    hole->setSizeDelta(size);
}

void GuideJailerUI1::placeFinger(const FingerMove& move) {
    engine::GameObject* finger = Finger.get();
    engine::RectTransform* hole = Target.get();
    engine::RectTransform* f = finger ? engine::RectTransform::Of(finger) : nullptr;
    if (!finger || !hole || !f) return;
    // The sway of the step before has no end and would go on moving the finger, so it is stopped
    // before the finger is placed.
    StopHand(finger);
    const engine::Vector3 holeOffset = hole->transform()->localPosition();
    // Measured from the hole, which must therefore be placed first. With the hole at (40, 300) and
    // no local offset, kGoToFinger puts the finger at (140, 200), from where it sways to (90, 250)
    // and back.
    f->setAnchoredPosition({hole->anchoredPosition().x + holeOffset.x + move.offset.x,
                            hole->anchoredPosition().y + holeOffset.y + move.offset.y});
    finger->transform()->setLocalPosition({0, 0, 0});
    if (move.scale.x != 0 || move.scale.y != 0) finger->transform()->setLocalScale(move.scale);
    Sway(finger, move.by, move.seconds);
}

void GuideJailerUI1::hideFinger() {
    if (engine::GameObject* finger = Finger.get()) {
        StopHand(finger);
        finger->SetActive(false);
    }
}

engine::GameObject* GuideJailerUI1::panel(UITw kind) { return NewUIManger::Instance()->Live(kind); }

CombatEndPanel* GuideJailerUI1::resultPanel() {
    engine::GameObject* go = panel(UITw::CombatEndPanel);
    return go ? go->GetComponent<CombatEndPanel>() : nullptr;
}

// ---- re-alignment ----

bool GuideJailerUI1::sameScreenPlace(engine::Transform* widget) const {
    engine::RectTransform* hole = Target.get();
    engine::RectTransform* w = widget ? engine::RectTransform::Of(widget->gameObject()) : nullptr;
    // A missing hole or widget counts as being in place, so Update never re-aligns onto nothing.
    if (!hole || !w) return true;
    const engine::Vector2 a = hole->ComputeScreenRect().center(), b = w->ComputeScreenRect().center();
    // The tolerance is half a pixel on each axis: centres 0.3 and 0.4 apart still match, while a
    // difference of 0.5 on one axis does not.
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

void GuideJailerUI1::clearRealignments() {
    isGUide_2 = isGuide_7 = false;
    Guide_2_Point = {};
    Guide_7_Point = {};
}

void GuideJailerUI1::Update() {
    if (!isGuide) return;
    // The flag stays up while hole and button agree, so the check repeats each frame until the
    // layout moves the button. Then hole and finger are placed once more, and the flag drops.
    if (engine::Transform* go2 = Guide_2_Point.get(); isGUide_2 && go2 && !sameScreenPlace(go2)) {
        holeOnto(go2->gameObject());
        placeFinger(kGoToFinger);
        isGUide_2 = false;
    }
    // The same single correction for the guard card. kCardFinger also sets the finger's scale to
    // 1, where kGoToFinger keeps the current one.
    if (engine::Transform* card = Guide_7_Point.get(); isGuide_7 && card && !sameScreenPlace(card)) {
        holeOnto(card->gameObject());
        placeFinger(kCardFinger);
        isGuide_7 = false;
    }
}

// ---- the finish ----

void GuideJailerUI1::FinishGuide() {
    // Hidden before anything is collected, so the button cannot be tapped for a second collection.
    if (engine::Button* b = FreeBtn.get()) b->gameObject()->SetActive(false);
    // HollowOutMove_10 hid the box. The closing text and finshBTN lie inside it, so it has to come
    // back for the player to finish.
    if (engine::GameObject* box = dialogBox.get()) box->SetActive(true);
    // The ordinary collection (a win pays its diamonds), never the doubled one under FreeBtn.
    if (CombatEndPanel* result = resultPanel())
        result->OnHaoDeClick();
    else
        engine::Debug::LogWarning("incident tutorial: no result panel to collect from");
    // Reached with or without a result panel, so a missing one does not block the way to
    // FinishAction.
    SetText("GuideJailerUI_10");
    if (engine::Button* b = finshBTN.get()) {
        // Keeps FinishAction attached only once if this method runs again.
        b->RemoveAllListeners();
        b->AddListener(Guarded([this] { FinishAction(); }));
        b->gameObject()->SetActive(true);
    }
}

void GuideJailerUI1::FinishAction() {
    // Stops the re-alignment in Update before the overlay is closed.
    isGuide = false;
    NewUIManger::Instance()->CloseGui(true);
    engine::SaveStore::Save("NewGameGruide", 1);
    TwSceneTimeSev::Instance()->StartNewGame();
    if (MainPanel* hud = MainPanel::Instance.get())
        if (engine::GameObject* tips = hud->newYinjinTips.get()) tips->SetActive(false);
    // The cast gives null when the panel is absent or of another type, and then only the roster's
    // save is skipped.
    if (auto* roster =
            dynamic_cast<JailerOrAchievementPanel*>(NewUIManger::Instance()->GetUIBase(UITw::JailerOrAchievementPanel)))
        roster->NewGuiSave();
    SqpathManager::Instance()->SaveAllFightVar();
    // Step 4 set this key to 0. It goes back to 1 last, after the roster and SqpathManager were
    // told to save.
    engine::SaveStore::Save("NewGameGUI", 1);
}

} // namespace prison
