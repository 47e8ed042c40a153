// The runner every guide step is built on: talk box, continue button, copies, hands, hole, camera flights.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "framework/events/EventCenter.h"
#include "ui/GuideStepHooks.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace prison {

// A guide step is the component on the root of its template "UI/Guide/<ClassName>" (tagged with
// the class name). Awake binds the widgets every step may have, by child name, each optional:
// "txt_warden" (speaker), "Txt_jieshao" or "txt_jieshao" (the talk line), "go_wenan" (talk box),
// "go_btn_continue" (continue button), "content", "mask" (the overlay), "Target" (its hole) and
// the hand "tr_hand".
// Delayed calls (Invoke) and animations linked to the step die with it; a camera flight is
// linked to the camera, so that its end's changes of the game state and the camera happen even
// when the step is gone, while its step-side part runs only while the step exists.
class GuideStep : public engine::Component, public GuideStepHooks {
public:
    static constexpr float kTypeSeconds = 0.8f;    // a talk line is typed in this time
    static constexpr float kBlinkSeconds = 0.8f;   // each half of the continue button's blink
    static constexpr float kFlightHeight = 122.4f; // every flight ends at this camera height

    engine::Ref<engine::Text> txt_warden, Txt_jieshao;
    engine::Ref<engine::GameObject> go_wenan, go_btn_continue, content, mask, tr_hand;
    engine::Ref<engine::RectTransform> Target;
    engine::Tween sequence;     // the talk
    engine::Tween btn_sequence; // the continue button's blink

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Stops the hands' loops, the talk and the blink.
    void killAllTweens() override;
    // The continue button is active and so is everything above it (it can be seen).
    bool ContinueShown() const;

protected:
    // ---- talk box ----
    // "GuidePanel1_tips1" in the speaker label.
    void ShowSpeaker();
    // A new talk: the continue button hidden, the line emptied, then typed over 0.8 s (rich-text
    // tags whole), `pause` seconds, then the continue button shown and blinking (when
    // `showContinue`) and `after` called.
    void Talk(std::string_view key, float pause, bool showContinue = true, std::function<void()> after = {});
    void ShowContinue();
    void HideContinue();
    void StopBlink();
    // The step's automatic continue: `fn` after `seconds`, unless cancelled (a manual continue).
    void ScheduleAutoContinue(float seconds, std::function<void()> fn);
    void CancelAutoContinue();
    static void PlayClick(); // the sound "btnClicked"

    // The steps that frame a scene object: the line typed, 1 s later the hole sized to 400 by
    // 400 and `tr_hand` punching. No continue button.
    void TalkThenPoint(std::string_view key);

    // ---- hands ----
    // Punch: by (20, 20, 0) unless told, over 0.4 s, one swing, endless, back and forth.
    void Punch(engine::GameObject* hand, engine::Vector3 by = {20, 20, 0});
    // Bob: local y up by 50 over 0.5 s, endless, back and forth.
    void Bob(engine::GameObject* hand);
    // Sway: the local position moves by `by` over `seconds`, endless, back and forth.
    void Sway(engine::GameObject* hand, engine::Vector3 by, float seconds);
    // A hand laid `dy` units above (negative: below) a widget in that widget's frame, scaled.
    static void PlaceHand(engine::GameObject* hand, engine::GameObject* target, float dy, float scale = 1.0f);
    void StopHand(engine::GameObject* hand);

    // ---- hole and copies ----
    void SizeHole(float width, float height);
    // From now on the hole lies over a scene object each frame (where the main camera shows its
    // collider's centre).
    void HoleOverSceneObject(engine::GameObject* object);
    // The tap area of the first gate ("GateTag") or of the first cell block ("CellTag"), the
    // objects the tutorial frames; for another tag, the active object with it nearest the screen
    // centre.
    static engine::GameObject* FramedObject(std::string_view tag);
    static engine::Vector3 SceneAnchor(engine::GameObject* object);
    // Lays a copy over the real widget: the real one's place on screen becomes the copy's place
    // in its parent. False when either is missing.
    static bool PlaceCopy(engine::GameObject* copy, engine::GameObject* real);
    // A click handler on a child button of the step, called only while the step exists.
    void OnClick(engine::GameObject* button, std::function<void()> handler);
    void OnClick(std::string_view childName, std::function<void()> handler);
    engine::GameObject* Child(std::string_view name) const;

    // ---- camera ----
    struct Flight {
        engine::Vector3 point;
        float seconds = 1.0f;
        bool storeOffset = true;       // the point becomes CameraCtrl's CameraOffset
        bool releaseSceneTaps = false; // bInGuideUIStage cleared: the player taps the scene now
        bool endNonForced = false;     // bInNonForceGuideStage cleared (a feature guide's flight)
        std::function<void()> atEnd{}; // runs at the end whatever became of the step (an offer's grant)
    };
    // Moves the main camera there, linear. At the end the game-state and camera changes, then
    // `then` while the step still exists.
    void Fly(const Flight& flight, std::function<void()> then = {});
    // `point`, when the main camera there (as turned now) shows `object` well inside the screen;
    // else the point at the same height that centres it.
    // The flights keep their design points where the scene is laid out as they expect, and still
    // frame their object where it is not.
    static engine::Vector3 FramingPoint(engine::Vector3 point, engine::GameObject* object);

    // Runs fn with this step while it still exists.
    std::function<void()> Guarded(std::function<void()> fn);

    EventCenter::Subscriptions subscriptions_;

private:
    std::vector<engine::Ref<engine::GameObject>> hands_;
    engine::Ref<engine::GameObject> holeObject_;
};

} // namespace prison
