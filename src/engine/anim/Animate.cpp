// The ready-made animations: start value taken at the first advance, end value relative or not.
#include "engine/anim/Animate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/anim/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using detail::TweenCore;

// Builds tweens as cores with two closures: `startup` reads the start value when the core is first
// advanced, `apply` writes the value for an eased progress. The two share their start and end
// values through shared_ptr, because a std::function copies what it captures. Plain from-to
// animations go through make, punches and shakes through makeOffset with a prepared curve, while
// Rotate, TypeText and To assemble their cores by hand. Each core is then given to addTween, and
// the caller gets a handle to set it up further.
float lerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vector2 lerpValue(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 lerpValue(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }

// A duration of zero or less becomes 0, which Goto shows as the end state at once. A null target
// clears hasTarget, so the core has no owner to die with; the only builder that passes one is To.
std::shared_ptr<TweenCore> newCore(Object* target, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->target = Ref<Object>(target);
    core->hasTarget = target != nullptr;
    core->duration = duration > 0 ? duration : 0;
    return core;
}

template <class V, class Get, class Set>
Tween make(Object* target, float duration, Get get, Set set, V end) {
    if (!target) return {};
    auto core = newCore(target, duration);
    auto from = std::make_shared<V>();
    auto to = std::make_shared<V>(end);
    // `relative` is read when startup runs, not when the tween is built, so a SetRelative chained
    // onto the returned handle still counts. From 3 with an end of 2, the tween runs to 5 when
    // relative, else to 2.
    core->startup = [get, from, to, end](TweenCore& c) {
        *from = get();
        *to = c.relative ? *from + end : end;
    };
    core->apply = [set, from, to](float e) { set(lerpValue(*from, *to, e)); };
    detail::addTween(core);
    return Tween(core);
}

// An offset curve added to the value the tween started from; the curve is 0 at both ends.
template <class Get, class Set>
Tween makeOffset(Object* target, float duration, Get get, Set set, std::function<Vector3(float)> curve) {
    if (!target) return {};
    auto core = newCore(target, duration);
    core->ease = Ease::Linear;
    auto from = std::make_shared<Vector3>();
    core->startup = [get, from](TweenCore&) { *from = get(); };
    // At t = 1 the offset is an exact zero instead of curve(1): the sine of a multiple of pi is
    // not quite 0 in floats, and the remainder would leave the target slightly off its start.
    core->apply = [set, from, curve](float t) { set(*from + (t >= 1.0f ? Vector3{} : curve(t))); };
    detail::addTween(core);
    return Tween(core);
}

std::function<Vector3(float)> punchCurve(Vector3 punch, int vibrato, float elasticity) {
    constexpr float kPi = 3.14159265358979f;
    const int n = vibrato < 1 ? 1 : vibrato;
    if (elasticity < 0) elasticity = 0;
    if (elasticity > 1) elasticity = 1;
    return [=](float t) {
        float s = std::sin(kPi * static_cast<float>(n) * t);
        if (s < 0) s *= elasticity;
        const float decay = n > 1 ? 1.0f - t : 1.0f;
        return punch * (s * decay);
    };
}

// Points of a shake, worked out once: 0 at both ends, random offsets in between. A small
// generator of its own keeps the game's random sequence untouched.
std::function<Vector3(float)> shakeCurve(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    static uint32_t seed = 0x9e3779b9u;
    uint32_t state = (seed += 0x6d2b79f5u);
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff); // 0..1
    };
    // vibrato counts changes per second: 10 over 0.5 s gives 5 segments and 6 points. Two segments
    // are the least that leave a point between the zero ends.
    int n = static_cast<int>(std::lround(static_cast<float>(vibrato) * duration));
    if (n < 2) n = 2;
    const float spread = std::fmin(std::fmax(randomness, 0.0f), 180.0f) / 180.0f;
    auto points = std::make_shared<std::vector<Vector3>>(static_cast<size_t>(n + 1));
    for (int k = 1; k < n; ++k) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
        const float sign = (k % 2 == 1) ? 1.0f : -1.0f;
        // The sign flips from point to point and spread blends in noise. At randomness 90 the
        // spread is 0.5, so odd points lie in 0..1 and even ones in -1..0; at 0 they jump between
        // 1 and -1, at 180 they are pure noise.
        auto axis = [&] {
            return std::fmax(-1.0f, std::fmin(1.0f, sign * (1.0f - spread) + spread * (next() * 2 - 1)));
        };
        const float x = axis(), y = axis(), z = axis();
        (*points)[static_cast<size_t>(k)] = Vector3{x, y, z} * (strength * fade);
    }
    return [points, n](float t) {
        const float at = t * static_cast<float>(n);
        const int k = static_cast<int>(at);
        // The end of the last segment has no point after it; returning zero here keeps k + 1
        // inside the n + 1 points.
        if (k >= n) return Vector3{};
        return Vector3::Lerp((*points)[static_cast<size_t>(k)], (*points)[static_cast<size_t>(k + 1)],
                             at - static_cast<float>(k));
    };
}

// Byte lengths of a text's visible prefixes: cut[k] ends after the k-th code point, the tags
// in front of it included.
std::vector<size_t> typingCuts(const std::string& s) {
    // Entry 0 is the empty prefix. A letter, a 3-byte opening tag, a letter and a 4-byte closing
    // tag give 0, 1, 5, and the last entry is then widened to 9. An empty text, or one of tags
    // alone, has a single entry.
    std::vector<size_t> cuts{0};
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            // A tag needs a closing bracket before the next opening one; otherwise the bracket is
            // typed like any character. With no further opening bracket, find gives npos, the
            // largest size_t, which passes the test.
            if (close != std::string::npos && s.find('<', i + 1) > close) {
                i = close + 1;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the UTF-8 sequence. An unexpected byte counts as one,
        // so i still moves on, and the min below keeps a truncated sequence inside the string.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        i = std::min(s.size(), i + len);
        cuts.push_back(i);
    }
    cuts.back() = s.size(); // closing tags at the end come with the last character
    return cuts;
}

} // namespace

Tween Animate::Move(Transform* t, Vector3 end, float duration) {
    return make(
        t, duration, [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end);
}

Tween Animate::LocalMove(Transform* t, Vector3 end, float duration) {
    return make(
        t, duration, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, end);
}

Tween Animate::Rotate(Transform* t, Vector3 endEuler, float duration) {
    if (!t) return {};
    auto core = newCore(t, duration);
    auto from = std::make_shared<Vector3>();
    auto to = std::make_shared<Vector3>();
    core->startup = [t, from, to, endEuler](TweenCore& c) {
        *from = t->eulerAngles();
        const Vector3 end = c.relative ? *from + endEuler : endEuler;
        // Each end angle moved by whole turns to lie within 180 degrees of its start.
        auto near = [](float a, float b) {
            // fmod keeps the sign of b - a, hence a correction for either side. From 350 to 10, d
            // is -340, then 20, and the end becomes 370: 20 degrees forwards instead of 340 back.
            float d = std::fmod(b - a, 360.0f);
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            return a + d;
        };
        *to = {near(from->x, end.x), near(from->y, end.y), near(from->z, end.z)};
    };
    core->apply = [t, from, to](float e) { t->setEulerAngles(lerpValue(*from, *to, e)); };
    detail::addTween(core);
    return Tween(core);
}

Tween Animate::LocalMoveY(Transform* t, float endY, float duration) {
    return make(
        t, duration, [t] { return t->localPosition().y; },
        [t](float y) {
            // The whole position is read afresh at each step, so x and z written by others in the
            // meantime are kept.
            Vector3 p = t->localPosition();
            p.y = y;
            t->setLocalPosition(p);
        },
        endY);
}

Tween Animate::Scale(Transform* t, Vector3 end, float duration) {
    return make(
        t, duration, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end);
}

Tween Animate::AnchorPos(RectTransform* r, Vector2 end, float duration) {
    return make(
        r, duration, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->setAnchoredPosition(v); }, end);
}

Tween Animate::SizeDelta(RectTransform* r, Vector2 end, float duration) {
    return make(
        r, duration, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->setSizeDelta(v); }, end);
}

Tween Animate::Fade(Graphic* g, float endAlpha, float duration) {
    return make(
        g, duration, [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, endAlpha);
}

Tween Animate::Fade(CanvasGroup* g, float endAlpha, float duration) {
    return make(
        g, duration, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha);
}

Tween Animate::Value(Slider* s, float end, float duration) {
    return make(
        s, duration, [s] { return s->value(); }, [s](float v) { s->setValue(v); }, end);
}

Tween Animate::TypeText(Text* t, std::string text, float duration) {
    if (!t) return {};
    auto core = newCore(t, duration);
    core->ease = Ease::Linear;
    auto cuts = std::make_shared<std::vector<size_t>>(typingCuts(text));
    auto full = std::make_shared<std::string>(std::move(text));
    core->apply = [t, cuts, full](float e) {
        const size_t n = cuts->size() - 1;
        // The small addend makes up for rounding, so a product such as 2.99999 still shows 3
        // characters. With 5 characters in 1 s, the first appears at 0.2 s and the last at 1 s.
        size_t k = static_cast<size_t>(std::floor(e * static_cast<float>(n) + 1e-4f));
        if (k > n) k = n;
        t->setText(full->substr(0, (*cuts)[k]));
    };
    detail::addTween(core);
    return Tween(core);
}

Tween Animate::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return makeOffset(
        t, duration, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
        punchCurve(punch, vibrato, elasticity));
}

Tween Animate::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return makeOffset(
        t, duration, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); },
        punchCurve(punch, vibrato, elasticity));
}

Tween Animate::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    return makeOffset(
        t, duration, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); },
        shakeCurve(duration, strength, vibrato, randomness, fadeOut));
}

Tween Animate::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return makeOffset(
        t, duration, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); },
        shakeCurve(duration, strength, vibrato, randomness, fadeOut));
}

Tween Animate::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                  Object* target) {
    // Calling an empty std::function throws, so both are checked before a core is made.
    if (!getter || !setter) return {};
    auto core = newCore(target, duration);
    auto from = std::make_shared<float>();
    auto to = std::make_shared<float>(end);
    core->startup = [getter, from, to, end](TweenCore& c) {
        *from = getter();
        *to = c.relative ? *from + end : end;
    };
    core->apply = [setter, from, to](float e) { setter(lerpValue(*from, *to, e)); };
    detail::addTween(core);
    return Tween(core);
}

} // namespace engine
