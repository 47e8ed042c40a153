// The incident mode's tutorial overlay: one shade with a hole, a pointing finger and a talk box, moved by the
// incident panels from step to step.
#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "guides/GuideStep.h"
#include "incidents/ui/UITw.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace prison {

class CombatEndPanel;

// Template "Prefabs/MoveUI/GuideJailerUI1", made hidden by the incident UI manager (its guideJail) when the
// incident tutorial starts. It has no flow of its own: the incident panels call HollowOutMove_1..10 (through
// IncidentTutorialSteps) at the moments the player must touch their next widget, after bringing it to the front.
// Children: "HollowOut" (the shade, cut out over "Target"), "Target", "Finger", "DialigBox" with its child
// "DialogBox" (holding "DialogBox_TitleText", "DialogBox_ContentText" and "finshBTN"), "TalkPos" and "FreeBtn".
// Texts are shown at once, without typing.
class GuideJailerUI1 : public GuideStep {
public:
    engine::Ref<engine::Text> DialogBox_TitleText, DialogBox_ContentText;
    engine::Ref<engine::RectTransform> DialigBox;
    engine::Ref<engine::GameObject> dialogBox; // the child "DialogBox" of DialigBox
    engine::Ref<engine::GameObject> Finger;
    engine::Ref<engine::Button> FreeBtn, finshBTN;
    engine::Ref<engine::GameObject> HollowOut;
    engine::Ref<engine::Transform> TalkPos;
    bool isGuide = true;
    bool isGUide_2 = false;
    engine::Ref<engine::Transform> Guide_2_Point;
    bool isGuide_7 = false;
    engine::Ref<engine::Transform> Guide_7_Point;

    void Awake() override;
    void Update() override;

    void HollowOutMove_1();
    void HollowOutMove_2();
    void HollowOutMove_3();
    void HollowOutMove_4();
    void HollowOutMove_5();
    void HollowOutMove_6();
    void HollowOutMove_7();
    void HollowOutMove_8();
    void HollowOutMove_9();
    void HollowOutMove_10();
    // Calls HollowOutMove_<step>; false for a step outside 1..10.
    bool RunStep(int step);

    // Title "GuidePanel1_tips1", content the text of `key`.
    void SetText(std::string_view key);
    // The talk box's anchored position becomes (0, y).
    void SetDialogPos(float y);
    // FreeBtn over the result panel's double-reward button: the ordinary reward, then the closing talk.
    void FinishGuide();
    // finshBTN: the overlay goes and the incident mode starts for good.
    void FinishAction();

    // The finger's motion of a step: placed `offset` from the hole, scaled, then moving by `by` over
    // `seconds` and back without end. Scale {0, 0, 0} keeps the finger's scale.
    struct FingerMove {
        engine::Vector2 offset;
        engine::Vector3 scale;
        engine::Vector3 by;
        float seconds;
    };
    // The finger of step 2 at the go-to button, and of step 7 at the first guard card, also when the
    // re-alignment moves the hole there once the list is laid out.
    static constexpr FingerMove kGoToFinger{{100, -100}, {0, 0, 0}, {-50, 50, 0}, 0.5f};
    static constexpr FingerMove kCardFinger{{100, -100}, {1, 1, 1}, {-50, 50, 0}, 0.5f};

private:
    // A node's centre onto the widget's, through its anchored position; its size the widget's unless `size`
    // is given (x < 0: the widget's).
    static void placeOver(engine::RectTransform* node, engine::GameObject* widget, engine::Vector2 size = {-1, -1});
    void holeOnto(engine::GameObject* widget, engine::Vector2 size = {-1, -1}) { placeOver(Target.get(), widget, size); }
    void holeAt(engine::Vector2 local, engine::Vector2 size);
    void placeFinger(const FingerMove& move);
    void hideFinger();
    // The talk box at the height of a panel's talk point.
    void dialogAt(engine::GameObject* point);
    bool sameScreenPlace(engine::Transform* widget) const;
    // The incident panel of that kind (its caller is showing it), or nullptr when it has not been made.
    static engine::GameObject* panel(UITw kind);
    static CombatEndPanel* resultPanel();
    void clearRealignments();
};

} // namespace prison
