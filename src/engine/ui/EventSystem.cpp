// Ray cast, the pointer state machine and event delivery.
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/detail/Lifecycle.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiState.h"

namespace engine {

namespace detail {
// Turns touches and the mouse into hover, press, drag and click events on objects. RunFrame brings
// the layout up to date, then steps the pointers through processPointer, which ray casts against
// the canvases' draw lists, moves the hover and advances the press state. Events leave through
// ExecuteEvents, which finds handlers by casting components to the handler interfaces. Pointer
// states, the canvas order and the drag threshold are shared through one UiState.
UiState& uiState() {
    static WorldLocal<UiState> s;
    return s.get();
}
} // namespace detail

namespace {

const char* eventName(UiEvent kind) {
    switch (kind) {
    case UiEvent::PointerEnter: return "OnPointerEnter";
    case UiEvent::PointerExit: return "OnPointerExit";
    case UiEvent::PointerDown: return "OnPointerDown";
    case UiEvent::PointerUp: return "OnPointerUp";
    case UiEvent::PointerClick: return "OnPointerClick";
    case UiEvent::BeginDrag: return "OnBeginDrag";
    case UiEvent::Drag: return "OnDrag";
    case UiEvent::EndDrag: return "OnEndDrag";
    case UiEvent::Submit: return "OnSubmit";
    }
    return "event";
}

// Calls the handler of that kind on c; false when c has none.
bool deliver(Component* c, const PointerEventData& e, UiEvent kind, bool call) {
    auto run = [&](auto* h, auto method) {
        if (!h) return false;
        // With call false nothing is fired and only the presence of the interface is reported,
        // which is how hasHandler probes.
        if (call) detail::callGuarded(c, eventName(kind), [&] { (h->*method)(e); });
        return true;
    };
    switch (kind) {
    case UiEvent::PointerEnter:
        return run(dynamic_cast<IPointerEnterHandler*>(c), &IPointerEnterHandler::OnPointerEnter);
    case UiEvent::PointerExit: return run(dynamic_cast<IPointerExitHandler*>(c), &IPointerExitHandler::OnPointerExit);
    case UiEvent::PointerDown: return run(dynamic_cast<IPointerDownHandler*>(c), &IPointerDownHandler::OnPointerDown);
    case UiEvent::PointerUp: return run(dynamic_cast<IPointerUpHandler*>(c), &IPointerUpHandler::OnPointerUp);
    case UiEvent::PointerClick:
        return run(dynamic_cast<IPointerClickHandler*>(c), &IPointerClickHandler::OnPointerClick);
    case UiEvent::BeginDrag: return run(dynamic_cast<IBeginDragHandler*>(c), &IBeginDragHandler::OnBeginDrag);
    case UiEvent::Drag: return run(dynamic_cast<IDragHandler*>(c), &IDragHandler::OnDrag);
    case UiEvent::EndDrag: return run(dynamic_cast<IEndDragHandler*>(c), &IEndDragHandler::OnEndDrag);
    case UiEvent::Submit: return run(dynamic_cast<ISubmitHandler*>(c), &ISubmitHandler::OnSubmit);
    }
    return false;
}

bool hasHandler(const GameObject* g, UiEvent kind) {
    for (const auto& c : g->components())
        if (c->isActiveAndEnabled() && deliver(c.get(), {}, kind, false)) return true;
    return false;
}

void send(const Ref<GameObject>& target, const PointerEventData& e, UiEvent kind) {
    if (GameObject* g = target.get()) ExecuteEvents::Execute(g, e, kind);
}

bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// Moves the hover to `top`: objects left get exit, from the old hit up to the first object the
// old and new hits share; objects entered get enter, from the new hit up to that object.
void changeHover(PointerEventData& e, GameObject* top) {
    GameObject* old = e.pointerEnter.get();
    if (old == top) return;
    // The nearest ancestor of the new hit that also holds the old one hears nothing. Moving from
    // child a to child b of one panel, a gets exit, b gets enter and the panel neither. If either
    // hit is null there is no shared object, and the events run up to the root.
    GameObject* common = top;
    while (common && !isAncestorOrSelf(common, old)) common = common->parent();
    for (GameObject* g = old; g && g != common; g = g->parent()) ExecuteEvents::Execute(g, e, UiEvent::PointerExit);
    // Switched between the two loops, so exit handlers still see the old object here and enter
    // handlers the new one.
    e.pointerEnter = Ref<GameObject>(top);
    for (GameObject* g = top; g && g != common; g = g->parent()) ExecuteEvents::Execute(g, e, UiEvent::PointerEnter);
}

void processPointer(detail::PointerState& p, Vector2 position, bool pressed, bool released) {
    PointerEventData& e = p.data;
    // Needs the previous position, so it comes before the update: (10, 10) to (13, 14) gives (3,
    // 4).
    e.delta = position - e.position;
    e.position = position;
    const auto hits = EventSystem::RaycastAll(position);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    changeHover(e, top);

    if (pressed) {
        p.down = true;
        e.pressPosition = position;
        e.dragging = false;
        e.eligibleForClick = true;
        e.rawPointerPress = Ref<GameObject>(top);
        GameObject* press = top ? ExecuteEvents::ExecuteHierarchy(top, e, UiEvent::PointerDown) : nullptr;
        // Without a down handler the press belongs to the object that would take the click;
        // otherwise a widget with only a click handler would fail the comparison on release.
        if (!press && top) press = ExecuteEvents::GetEventHandler(top, UiEvent::PointerClick);
        e.pointerPress = Ref<GameObject>(press);
        // Chosen once at the press and kept until release, so the drag stays with this object
        // wherever the pointer goes. It may be an ancestor of the pressed one.
        e.pointerDrag = Ref<GameObject>(top ? ExecuteEvents::GetEventHandler(top, UiEvent::Drag) : nullptr);
    } else if (p.down && !released) {
        // With a threshold of 10, a pointer (6, 8) from the press point is exactly 10 away and
        // starts the drag, which rules out a click. With no drag handler the press stays clickable
        // at any distance.
        if (e.pointerDrag && !e.dragging &&
            (position - e.pressPosition).magnitude() >= detail::uiState().dragThreshold) {
            e.dragging = true;
            e.eligibleForClick = false;
            send(e.pointerDrag, e, UiEvent::BeginDrag);
        }
        // The frame that begins a drag can also send its first Drag; a pointer at rest sends none.
        if (e.dragging && (e.delta.x != 0 || e.delta.y != 0)) send(e.pointerDrag, e, UiEvent::Drag);
    }

    if (released && p.down) {
        p.down = false;
        // Goes to the object that took the press, even when the pointer is now over something
        // else.
        send(e.pointerPress, e, UiEvent::PointerUp);
        GameObject* clickOn = top ? ExecuteEvents::GetEventHandler(top, UiEvent::PointerClick) : nullptr;
        // A click needs press and release to resolve to the same object, so sliding off a button
        // before letting go cancels it.
        if (e.eligibleForClick && !e.dragging && clickOn && e.pointerPress.get() == clickOn)
            ExecuteEvents::Execute(clickOn, e, UiEvent::PointerClick);
        // The drag flag and targets are cleared only after this, since the sends above and here
        // still read them.
        if (e.dragging) send(e.pointerDrag, e, UiEvent::EndDrag);
        e.dragging = false;
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
        e.pointerDrag.reset();
    }
}

} // namespace

bool ExecuteEvents::Execute(GameObject* target, const PointerEventData& e, UiEvent kind) {
    if (!target || target->isDestroyPending()) return false;
    // A handler may add or remove components: walk a copy.
    const auto components = target->components();
    bool any = false;
    // Each component is tested at its turn, so one that an earlier handler disabled is skipped
    // although the copy still lists it.
    for (const auto& c : components)
        if (c->isActiveAndEnabled() && !c->isDestroyPending()) any = deliver(c.get(), e, kind, true) || any;
    return any;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* start, UiEvent kind) {
    for (GameObject* g = start; g; g = g->parent())
        if (hasHandler(g, kind)) return g;
    return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, const PointerEventData& e, UiEvent kind) {
    GameObject* g = GetEventHandler(start, kind);
    // Only the nearest object with a handler gets the event; it does not travel further up.
    if (g) Execute(g, e, kind);
    return g;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) {
    // The draw lists hold plain Graphic pointers, so they are rebuilt before being read if
    // something was destroyed since the last pass.
    if (Canvas::stale()) Canvas::RebuildAll();
    std::vector<RaycastResult> out;
    const auto& ordered = detail::uiState().ordered;
    // Canvases and their entries are both stored back to front; walking them in reverse puts the
    // topmost hit first.
    for (auto c = ordered.rbegin(); c != ordered.rend(); ++c) {
        const auto& list = (*c)->drawList();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->blocked || !it->rect.Contains(point)) continue;
            Graphic* g = it->graphic;
            // Read live, not from the layout pass, so a widget switched off since then takes no
            // hit.
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            bool accepted = true;
            for (const auto& comp : g->gameObject()->components()) {
                if (comp->isDestroyPending() || !comp->enabled()) continue;
                if (auto* filter = dynamic_cast<const RaycastFilter*>(comp.get());
                    filter && !filter->IsRaycastLocationValid(point)) {
                    // One refusing filter drops this graphic only; those beneath it can still be
                    // hit.
                    accepted = false;
                    break;
                }
            }
            if (accepted) out.push_back({g->gameObject(), g, static_cast<int>(out.size())});
        }
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 point) {
    const auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // A negative id asks about any pointer.
    for (const auto& [id, p] : detail::uiState().pointers)
        if ((pointerId < 0 || id == pointerId) && p.data.pointerEnter) return true;
    return false;
}

float EventSystem::dragThreshold() { return detail::uiState().dragThreshold; }
void EventSystem::setDragThreshold(float pixels) { detail::uiState().dragThreshold = pixels; }

void EventSystem::RunFrame() {
    Canvas::Refresh();
    auto& s = detail::uiState();
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        auto& p = s.pointers[t.fingerId];
        p.data.pointerId = t.fingerId;
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (began && p.down) processPointer(p, p.data.position, false, true); // a lost release
        // A canceled touch still runs as a release, so up and end-drag arrive, but no click.
        if (t.phase == TouchPhase::Canceled) p.data.eligibleForClick = false;
        processPointer(p, t.position, began, ended);
        if (ended) {
            // A finger that leaves the screen leaves whatever it was over.
            changeHover(p.data, nullptr);
        }
    }
    if (count == 0) {
        // The mouse, as pointer 0, when no finger is on the screen.
        const bool held = Input::GetMouseButton(0);
        // Comparing with the last frame's held state catches a press or release for which no edge
        // was reported.
        const bool pressed = Input::GetMouseButtonDown(0) || (held && !s.mouseWasHeld);
        const bool released = Input::GetMouseButtonUp(0) || (!held && s.mouseWasHeld);
        auto& p = s.pointers[0];
        // A mouse moving with no button held is not processed, so it does not change the hover.
        if (held || pressed || released || p.down) processPointer(p, Input::mousePosition(), pressed, released);
    }
    // Recorded on touch frames too, so a button held throughout does not look newly pressed once
    // the fingers lift.
    s.mouseWasHeld = Input::GetMouseButton(0);
    Input::EndFrame();
}

} // namespace engine
