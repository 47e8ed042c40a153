// Ready-made value animations of transforms, UI rectangles, colours and texts.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/anim/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Text;
class Slider;

// Each returns a playing tween whose target is the object passed (it dies with it). Durations
// are seconds. A null target yields an empty handle.
class Animate {
public:
    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    // The local y alone; with SetRelative, `endY` is an offset from the start ("up by 100").
    static Tween LocalMoveY(Transform* t, float endY, float duration);
    // The rotation, as Euler angles in degrees, each angle the short way round.
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
    static Tween AnchorPos(RectTransform* r, Vector2 end, float duration);
    static Tween SizeDelta(RectTransform* r, Vector2 end, float duration);
    // Alpha of an image or text, or of a group.
    static Tween Fade(Graphic* g, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
    static Tween Value(Slider* s, float end, float duration);
    // Types `text` into the widget from empty, one character (UTF-8 code point) at a time at
    // even pace; a rich-text tag appears whole with the character after it.
    static Tween TypeText(Text* t, std::string text, float duration);

    // Punch: out towards start + punch and back, `vibrato` swings, each swing smaller by
    // `elasticity` (0: only back to the start, never past it); ends exactly at the start.
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shake: random offsets of up to `strength` (per axis), `vibrato` changes a second,
    // directions within `randomness` degrees of each other, smaller towards the end with
    // fadeOut; ends exactly at the start.
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // Any float: from getter() at the start to `end`, written through setter. With a target,
    // the tween dies with it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                    Object* target = nullptr);
};

} // namespace engine
