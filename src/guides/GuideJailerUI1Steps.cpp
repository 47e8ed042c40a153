// The incident tutorial's ten steps: where each puts the talk, the hole and the finger.
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/ui/Button.h"
#include "guides/GuideJailerUI1.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/CombatEndPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/MainPanel.h"

namespace prison {

namespace {

using Move = GuideJailerUI1::FingerMove;
constexpr engine::Vector3 kKeep{0, 0, 0};
constexpr engine::Vector3 kPlain{1, 1, 1};
constexpr engine::Vector3 kUpsideDown{1, -1, 1};
constexpr engine::Vector3 kMirrored{-1, 1, 1};

engine::GameObject* hudWidget(engine::Ref<engine::GameObject> MainPanel::*field) {
    MainPanel* hud = MainPanel::Instance.get();
    return hud ? (hud->*field).get() : nullptr;
}

engine::GameObject* below(engine::GameObject* root, std::string_view name) {
    return root ? incidents::FindBelow(root, name) : nullptr;
}

// The first active row of a container.
engine::GameObject* firstShownChild(engine::GameObject* container) {
    if (!container) return nullptr;
    for (engine::GameObject* c : container->children())
        if (c->activeSelf() && !c->isDestroyPending()) return c;
    return nullptr;
}

} // namespace

bool GuideJailerUI1::RunStep(int step) {
    if (step < 1 || step > 10) return false;
    clearRealignments(); // a re-alignment belongs to its own step
    // A switch, not a table of member pointers: GCC's optimiser warns about the table under the sanitizers.
    switch (step) {
    case 1: HollowOutMove_1(); break;
    case 2: HollowOutMove_2(); break;
    case 3: HollowOutMove_3(); break;
    case 4: HollowOutMove_4(); break;
    case 5: HollowOutMove_5(); break;
    case 6: HollowOutMove_6(); break;
    case 7: HollowOutMove_7(); break;
    case 8: HollowOutMove_8(); break;
    case 9: HollowOutMove_9(); break;
    default: HollowOutMove_10(); break;
    }
    return true;
}

// The alarm button on the HUD.
void GuideJailerUI1::HollowOutMove_1() {
    engine::SaveStore::Save("NewGameGUI", 1);
    NewUIManger::Instance()->CloseUI(UITw::CamMove, false);
    SetText("GuideJailerUI_1");
    SetDialogPos(100);
    holeOnto(hudWidget(&MainPanel::newJingbao), {138, 138});
    placeFinger({{120, -80}, kKeep, {-80, 50, 0}, 0.8f});
}

// The go-to button of the list's first row.
void GuideJailerUI1::HollowOutMove_2() {
    engine::GameObject* list = panel(UITw::TwTaskPanel);
    if (!list) {
        engine::Debug::LogError("Not Find TwTaskPanel Class!");
        return;
    }
    SetText("GuideJailerUI_2");
    SetDialogPos(100);
    engine::GameObject* row = firstShownChild(below(list, "Content_Ct"));
    engine::GameObject* go2 = below(row, "go2_btn");
    if (!go2) go2 = below(row, "go2");
    holeOnto(go2);
    placeFinger(kGoToFinger);
    if (go2) {
        Guide_2_Point = engine::Ref<engine::Transform>(go2->transform());
        isGUide_2 = true;
    }
}

// The HUD's guard button, a little larger than itself.
void GuideJailerUI1::HollowOutMove_3() {
    SetText("GuideJailerUI_3");
    SetDialogPos(500);
    engine::GameObject* guard = hudWidget(&MainPanel::newYunjin);
    holeOnto(guard);
    if (engine::RectTransform* hole = Target.get(); hole && guard)
        hole->setSizeDelta({hole->sizeDelta().x + 20, hole->sizeDelta().y + 20});
    placeFinger({{150, 300}, kUpsideDown, {-50, -50, 0}, 0.5f});
}

// The roster's recruit button; the talk at the roster's talk point.
void GuideJailerUI1::HollowOutMove_4() {
    engine::SaveStore::Save("NewGameGUI", 0);
    hideFinger();
    SetText("GuideJailerUI_4");
    engine::GameObject* roster = panel(UITw::JailerOrAchievementPanel);
    if (!roster) return;
    dialogAt(below(roster, "GUITalkPos1"));
    holeOnto(below(roster, "BuyBtn_btn"));
    placeFinger({{100, -100}, kPlain, {-50, 50, 0}, 0.5f});
}

// The roster's close button.
void GuideJailerUI1::HollowOutMove_5() {
    SetText("GuideJailerUI_5");
    SetDialogPos(800);
    engine::GameObject* roster = panel(UITw::JailerOrAchievementPanel);
    engine::GameObject* close = below(roster, "CloseBtn_btn");
    if (!close) {
        hideFinger();
        return;
    }
    holeOnto(close);
    placeFinger({{-100, -100}, kMirrored, {50, 50, 0}, 0.5f});
}

// The tutorial incident's marker, near the middle of the screen after the go-to move.
void GuideJailerUI1::HollowOutMove_6() {
    SetText("GuideJailerUI_6");
    SetDialogPos(100);
    // Framed where it stands; a fixed place would have to match how far above its point the scene sets it.
    EvtContr* incident = NewEventPoint::Inse()->GetEvtContrById(TwSceneTimeSev::kTutorialPoint);
    engine::Button* marker = incident ? incident->evtBtn.get() : nullptr;
    if (marker)
        holeOnto(marker->gameObject(), {150, 150});
    else
        holeAt({0, -100}, {150, 150});
    placeFinger({{100, -100}, kPlain, {-50, 50, 0}, 0.5f});
}

// The first guard card of the dispatch panel; the talk at its talk point.
void GuideJailerUI1::HollowOutMove_7() {
    SetText("GuideJailerUI_7");
    engine::GameObject* dispatch = panel(UITw::AtkPanel);
    engine::GameObject* card = firstShownChild(below(dispatch, "Content_Ct"));
    if (!card) {
        hideFinger();
        return;
    }
    dialogAt(below(dispatch, "GUITalkPos"));
    holeOnto(card);
    placeFinger(kCardFinger);
    Guide_7_Point = engine::Ref<engine::Transform>(card->transform());
    isGuide_7 = true;
}

// The dispatch button.
void GuideJailerUI1::HollowOutMove_8() {
    SetText("GuideJailerUI_8");
    SetDialogPos(500);
    engine::GameObject* send = below(panel(UITw::AtkPanel), "PaiQian_btn");
    if (!send) {
        hideFinger();
        return;
    }
    holeOnto(send);
    placeFinger({{200, 300}, kUpsideDown, {-50, -50, 0}, 0.5f});
}

// The fight panel's first approach.
void GuideJailerUI1::HollowOutMove_9() {
    hideFinger();
    engine::GameObject* fight = panel(UITw::TwFightingPanel);
    if (!fight) {
        engine::Debug::Log("空");
        return;
    }
    SetText("GuideJailerUI_9");
    SetDialogPos(100);
    engine::GameObject* slot = below(fight, "tr1");
    engine::GameObject* option = slot && !slot->children().empty() ? slot->children().front() : nullptr;
    engine::RectTransform* r = option ? engine::RectTransform::Of(option) : nullptr;
    holeOnto(slot, r ? r->size() : engine::Vector2{-1, -1});
    placeFinger({{100, -100}, kPlain, {-50, 50, 0}, 0.5f});
}

// The result: no opening, the talk away, FreeBtn over the double-reward button.
void GuideJailerUI1::HollowOutMove_10() {
    if (engine::GameObject* box = dialogBox.get()) box->SetActive(false);
    SetDialogPos(1000);
    CombatEndPanel* result = resultPanel();
    engine::GameObject* twice = result && result->double_Btn ? result->double_Btn->gameObject() : nullptr;
    hideFinger();
    if (!twice) return;
    if (engine::RectTransform* hole = Target.get()) hole->setSizeDelta({0, 0});
    engine::Button* free = FreeBtn.get();
    if (!free) return;
    placeOver(engine::RectTransform::Of(free->gameObject()), twice);
    free->RemoveAllListeners();
    free->AddListener(Guarded([this] { FinishGuide(); }));
    free->gameObject()->SetActive(true);
}

} // namespace prison
