// Frame stepping, path lookups, widget reads and presses through the event system.
#include "engine/Driver.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Steps the world frame by frame, finds objects by path, reads what their widgets show and plays
// touches on them. A path is split into parts: the first is looked up in the whole world, the
// later ones among direct children. Named presses first check that the target can be reached and
// leave the reason in error_ if not. Gestures then queue touches on Input and step the world after
// each phase, so a touch must be added before the frame that should see it.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Empty parts are dropped, so "/a//b/" gives "a" and "b", and a path of slashes alone
        // gives nothing.
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Finds a direct child by name, or by position from 0 when the part is "#n". Children waiting to
// be destroyed are neither matched nor counted, so positions shift as soon as a sibling is marked.
// A lone "#" is taken as a name.
GameObject* childOf(GameObject* g, std::string_view part) {
    if (part.size() > 1 && part[0] == '#') {
        int index = -1;
        const auto [ptr, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), index);
        // The whole rest must be a number from 0: "#2x" and "#-1" find nothing and are not tried
        // as names.
        if (ec != std::errc() || ptr != part.data() + part.size() || index < 0) return nullptr;
        int i = 0;
        for (GameObject* child : g->children()) {
            if (child->isDestroyPending()) continue;
            if (i++ == index) return child;
        }
        return nullptr;
    }
    for (GameObject* child : g->children())
        if (!child->isDestroyPending() && child->name() == part) return child;
    return nullptr;
}

// Line breaks are written as \n so that each object keeps to one line of the dump.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// Writes the object and then its children, depth first, indented two spaces a level. The hidden
// mark follows activeSelf, so a child of a hidden object is not marked unless it is switched off
// itself.
void dumpNode(const GameObject* g, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += g->name();
    if (!g->activeSelf()) out += " [hidden]";
    if (g->tag() != "Untagged") out += " tag=" + g->tag();
    for (const auto& c : g->components()) {
        if (c->isDestroyPending()) continue;
        if (auto* t = dynamic_cast<const Text*>(c.get())) out += " text=" + quote(t->text());
        if (auto* i = dynamic_cast<const Image*>(c.get()); i && !i->sprite.empty()) out += " sprite=" + i->sprite;
        if (auto* b = dynamic_cast<const Button*>(c.get())) out += b->IsInteractable() ? " button" : " button(off)";
        if (auto* t = dynamic_cast<const Toggle*>(c.get())) out += t->isOn() ? " toggle(on)" : " toggle(off)";
        if (auto* s = dynamic_cast<const Slider*>(c.get())) {
            char buf[32];
            std::snprintf(buf, sizeof buf, " slider=%g", s->value());
            out += buf;
        }
        if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->alpha < 1.0f) {
            char buf[32];
            std::snprintf(buf, sizeof buf, " alpha=%g", cg->alpha);
            out += buf;
        }
    }
    out += "\n";
    for (const GameObject* child : g->children())
        if (!child->isDestroyPending()) dumpNode(child, depth + 1, out);
}

// The walk starts at g itself, so an object counts as inside itself; a null g gives false.
bool inside(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

} // namespace

// ---- time ----

void Driver::afterFrame() {
    if (afterFrame_) afterFrame_();
}

void Driver::step() { step(frame_); }

void Driver::step(float seconds) {
    World::Get().Step(seconds);
    afterFrame();
}

void Driver::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// Whole frames of `seconds`, counted so that rounding never adds or drops one; none (logged) for
// a time that is not a finite count of frames from 0.
std::optional<long> Driver::framesOf(float seconds) const {
    // Adding a half before the cut rounds to the nearest frame: with frames of 0.02 s, 1 s gives
    // about 50.5 and so 50, even if the quotient came out as 49.9999.
    const double frames = static_cast<double>(seconds) / frame_ + 0.5;
    // Written as a negated comparison so that NaN is refused too; the upper bound keeps the cast
    // to long within range.
    if (!(frames >= 0.0) || frames >= static_cast<double>(std::numeric_limits<long>::max() / 2)) {
        Debug::LogError("driver: " + std::to_string(seconds) + " s is no time to run");
        return std::nullopt;
    }
    return static_cast<long>(frames);
}

void Driver::runFor(float seconds) {
    // A refused time runs no frames at all.
    const long frames = framesOf(seconds).value_or(0);
    for (long i = 0; i < frames; ++i) {
        if (stopOnQuit_ && Application::quitRequested()) return;
        step();
    }
}

// Tests pred before each frame and once more after the last, so a timeout of 0 still tests it
// once. As pred comes before the quit check, a condition met in the frame that asked to quit still
// counts. A refused timeout returns false without calling pred.
bool Driver::runUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    const std::optional<long> counted = framesOf(timeoutSeconds);
    if (!counted) return false;
    const long frames = *counted;
    for (long i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (stopOnQuit_ && Application::quitRequested()) return false;
        step();
    }
    return pred();
}

// ---- finding and reading ----

GameObject* Driver::Find(std::string_view path) {
    const auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    GameObject* g = nullptr;
    if (parts[0].starts_with("tag:")) {
        const std::string_view tag = parts[0].substr(4);
        g = GameObject::FindWithTag(tag);
        // A hidden object with the tag, as names find hidden ones: a script can then ask whether it is hidden.
        for (const auto& o : World::Get().objects()) {
            // The scan matters only when FindWithTag found nothing; otherwise it ends at the first
            // object.
            if (g) break;
            if (!o->isDestroyPending() && o->tag() == tag) g = o.get();
        }
    } else {
        g = GameObject::Find(parts[0]);
        if (!g) g = GameObject::FindIncludingInactive(parts[0]);
    }
    // The first part that has no match sets g to null, which ends the walk and makes the whole
    // lookup fail.
    for (size_t i = 1; g && i < parts.size(); ++i) g = childOf(g, parts[i]);
    return g;
}

std::string Driver::text(std::string_view path) {
    GameObject* g = Find(path);
    if (!g) return {};
    const Text* t = g->GetComponent<Text>();
    // The object's own Text wins; otherwise one below it is read, so the path of a button can give
    // its label. A missing object, no Text and an empty text all read as an empty string.
    if (!t) t = g->GetComponentInChildren<Text>(true);
    return t ? t->text() : std::string();
}

std::string Driver::sprite(std::string_view path) {
    GameObject* g = Find(path);
    const Image* i = g ? g->GetComponent<Image>() : nullptr;
    return i ? i->sprite : std::string();
}

bool Driver::shown(std::string_view path) {
    GameObject* g = Find(path);
    // Tells only whether the object is active and not fully transparent; one that is covered or
    // off screen still counts as shown.
    return g && g->activeInHierarchy() && CanvasGroup::EffectiveAlpha(g) > 0.0f;
}

bool Driver::interactable(std::string_view path) {
    GameObject* g = Find(path);
    const Selectable* s = g ? g->GetComponent<Selectable>() : nullptr;
    return s && s->IsInteractable();
}

std::optional<Rect> Driver::rect(std::string_view path) {
    GameObject* g = Find(path);
    const RectTransform* r = g ? g->GetComponent<RectTransform>() : nullptr;
    if (!r) return std::nullopt;
    // The canvases are rebuilt before the rectangle is read, so that it reflects changes made
    // since the last frame.
    Canvas::RebuildAll();
    return r->screenRect();
}

std::string Driver::dump(std::string_view path) {
    std::string out;
    if (!path.empty()) {
        if (GameObject* g = Find(path)) dumpNode(g, 0, out);
        return out;
    }
    // Without a path the dump starts at parentless objects that carry a Canvas; other roots are
    // left out.
    for (const auto& o : World::Get().objects())
        if (!o->parent() && !o->isDestroyPending() && o->GetComponent<Canvas>()) dumpNode(o.get(), 0, out);
    return out;
}

// ---- acting ----

bool Driver::pressable(std::string_view path, Vector2& center) {
    // Cleared first, so after a successful check error_ is empty and not left from an earlier
    // press.
    error_.clear();
    GameObject* g = Find(path);
    if (!g) {
        error_ = "no object at '" + std::string(path) + "'";
        return false;
    }
    if (!g->activeInHierarchy()) {
        error_ = "'" + std::string(path) + "' is hidden";
        return false;
    }
    const RectTransform* r = g->GetComponent<RectTransform>();
    if (!r) {
        error_ = "'" + std::string(path) + "' has no rectangle";
        return false;
    }
    Canvas::RebuildAll();
    center = r->screenRect().center();
    GameObject* top = EventSystem::RaycastTop(center);
    // A hit on a descendant counts, such as the label on a button. A hit on a parent or sibling
    // means that something else would take the press.
    if (!top || !inside(top, g)) {
        error_ = "'" + std::string(path) + "' is not the topmost hit at its centre" +
                 (top ? " ('" + top->name() + "' covers it)" : " (nothing there takes presses)");
        return false;
    }
    return true;
}

// When the check fails no touch is queued and no frame runs; otherwise the tap takes two frames.
bool Driver::click(std::string_view path) {
    Vector2 center;
    if (!pressable(path, center)) return false;
    tap(center);
    return true;
}

bool Driver::hold(std::string_view path, float seconds) {
    Vector2 center;
    if (!pressable(path, center)) return false;
    holdAt(center, seconds);
    return true;
}

// Press and release go into separate frames, so the world sees the finger down for one whole step
// before it lifts.
void Driver::tap(Vector2 p) {
    Input::AddTouch(0, p, {}, TouchPhase::Began);
    step();
    Input::AddTouch(0, p, {}, TouchPhase::Ended);
    step();
}

// Taps an object in the scene through the main camera, where click works on UI rectangles. It
// refuses a point off screen or a target behind another collider.
bool Driver::tapObject(std::string_view path) {
    const std::string name(path);
    GameObject* target = Find(path);
    const Camera* camera = Camera::main();
    if (!target) {
        error_ = "no object at '" + name + "'";
        return false;
    }
    if (!camera) {
        error_ = "no main camera to tap '" + name + "' through";
        return false;
    }
    Vector3 at = target->transform()->position();
    // The centre of the collider is preferred, since the object's own position may lie outside its
    // shape.
    if (const Collider* c = target->GetComponent<Collider>()) at = c->bounds().center();
    const Vector3 onScreen = camera->WorldToScreenPoint(at);
    const Vector2 point{onScreen.x, onScreen.y};
    // A depth of 0 or less is not in front of the camera, though its x and y may still fall within
    // the screen.
    if (onScreen.z <= 0 || point.x < 0 || point.y < 0 || point.x > Screen::width() || point.y > Screen::height()) {
        error_ = "'" + name + "' is not on screen";
        return false;
    }
    RaycastHit hit;
    // Only a hit on something outside the target refuses the tap; a ray that meets nothing lets it
    // through. Hits on the target's descendants count as the target.
    if (Physics::RaycastFromScreen(point, hit)) {
        bool isTarget = false;
        for (const GameObject* g = hit.gameObject(); g && !isTarget; g = g->parent()) isTarget = g == target;
        if (!isTarget) {
            error_ = "'" + name + "' is covered by '" + hit.gameObject()->name() + "'";
            return false;
        }
    }
    tap(point);
    return true;
}

void Driver::holdAt(Vector2 p, float seconds) {
    Input::AddTouch(0, p, {}, TouchPhase::Began);
    step();
    const long frames = static_cast<long>(static_cast<double>(seconds) / frame_ + 0.5);
    // Starts at 1 because the frame of the press is the first of the hold: for 10 frames there is
    // one Began, nine Stationary and then the frame of the release.
    for (long i = 1; i < frames; ++i) {
        Input::AddTouch(0, p, {}, TouchPhase::Stationary);
        step();
    }
    Input::AddTouch(0, p, {}, TouchPhase::Ended);
    step();
}

void Driver::drag(Vector2 from, Vector2 to, float seconds) {
    long frames = static_cast<long>(static_cast<double>(seconds) / frame_ + 0.5);
    // At least two moves, so even a drag of 0 s passes through a point between the ends.
    if (frames < 2) frames = 2;
    Input::AddTouch(0, from, {}, TouchPhase::Began);
    step();
    Vector2 at = from;
    for (long i = 1; i <= frames; ++i) {
        // Each point is worked out from the start, so rounding does not build up. From x 0 to 100
        // in 4 frames gives 25, 50, 75 and 100, each with a delta of 25.
        const Vector2 next = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        Input::AddTouch(0, next, next - at, TouchPhase::Moved);
        at = next;
        step();
    }
    Input::AddTouch(0, to, {}, TouchPhase::Ended);
    step();
}

// Moves two fingers on a horizontal line, each half the distance from the centre, so the midpoint
// stays put while the gap changes evenly.
void Driver::pinch(Vector2 center, float startDistance, float endDistance, float seconds) {
    long frames = static_cast<long>(static_cast<double>(seconds) / frame_ + 0.5);
    if (frames < 2) frames = 2;
    auto fingers = [&](float d, TouchPhase phase, float prev) {
        // The fingers share the change in distance: from 100 to 120, finger 0 moves by -10 and
        // finger 1 by 10.
        Input::AddTouch(0, center - Vector2{d / 2, 0}, Vector2{-(d - prev) / 2, 0}, phase);
        Input::AddTouch(1, center + Vector2{d / 2, 0}, Vector2{(d - prev) / 2, 0}, phase);
    };
    // Passing the same distance as the previous one gives both fingers a delta of zero, here and
    // at the release.
    fingers(startDistance, TouchPhase::Began, startDistance);
    step();
    float prev = startDistance;
    for (long i = 1; i <= frames; ++i) {
        const float d =
            startDistance + (endDistance - startDistance) * (static_cast<float>(i) / static_cast<float>(frames));
        fingers(d, TouchPhase::Moved, prev);
        prev = d;
        step();
    }
    fingers(endDistance, TouchPhase::Ended, endDistance);
    step();
}

} // namespace engine
