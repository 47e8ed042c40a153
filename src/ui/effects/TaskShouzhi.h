// The pointing hand that the task go-to actions lay over the button the player should press next.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
class UiAnimation;
} // namespace engine

namespace prison {

// On the object of "Prefabs/MoveUI/TaskShouzhi"; its group, rectangle and looping animation are
// on that object. Hidden (alpha 0) when created.
class TaskShouzhi : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::RectTransform> curRectTran;
    engine::Ref<engine::UiAnimation> ani;
    engine::Ref<engine::RectTransform> target;
    bool isShow = false;
    engine::Ref<engine::Button> curBtn;
    engine::Button::ListenerId curAct = 0;

    void Awake() override;
    void Update() override;

    // Points at `btn` and follows it each frame; with `v` not zero, stays at local position `v`
    // instead. Shown at once, hidden again by a 2000 ms timer (an earlier timer still runs and can
    // hide the new pointing early). A press on `btn` hides the hand and removes the action of the
    // current button; an earlier button keeps the action it was given.
    void SetTar(engine::Transform* btn, engine::Vector3 v = {});
    void Close();
    void ResetBtn();
    void CloseForUI() {
        Close();
        ResetBtn();
    }
    void PlayAni();
};

} // namespace prison
