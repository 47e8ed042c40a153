// Pointer events over the UI: ray cast front to back, the press / click / drag state machine,
// delivery to handlers, and re-delivery of an event to a chosen object.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int index = 0; // 0 = topmost
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;    // the topmost hit under the pointer
    Ref<GameObject> pointerPress;    // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress; // the topmost hit when the pointer went down
    Ref<GameObject> pointerDrag;     // the object that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pointerCurrentRaycast;
};

// Handlers: a component that implements one receives that event. Delivery goes to the first
// object, from the hit object up its parents, that has an enabled handler of the kind, and there
// to every such handler, in component order.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const PointerEventData& e) = 0;
};

enum class UiEvent {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Submit
};

class ExecuteEvents {
public:
    // Delivers to the handlers of that kind on `target` itself; false when it has none.
    static bool Execute(GameObject* target, const PointerEventData& e, UiEvent kind);
    // Delivers to the first object from `start` up its parents that has a handler; that object,
    // or nullptr when none had one.
    static GameObject* ExecuteHierarchy(GameObject* start, const PointerEventData& e, UiEvent kind);
    // The first object from `start` up that has a handler of that kind.
    static GameObject* GetEventHandler(GameObject* start, UiEvent kind);
};

// Pointers come from Input: every touch by its finger id, and the mouse as pointer 0 when no
// touch is down. A press goes to the topmost hit's down handler; a click is sent only when the
// pointer comes up over the object that took the press and no drag began; moving farther than
// the drag threshold (10 pixels) from the press begins a drag on the nearest drag handler.
class EventSystem {
public:
    // Every widget under a screen point, topmost first: active graphics that are raycast targets,
    // not under a group that blocks no raycasts, and whose hit filters accept the point.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost hit, or nullptr.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // Is a pointer (by id; -1 = any) over a UI widget as of the last UI step?
    static bool IsPointerOverGameObject(int pointerId = -1);
    static float dragThreshold();
    static void setDragThreshold(float pixels);

    // The frame's UI step: the layout pass, then the pointers from this frame's input, then the
    // input's per-frame edges are cleared. World::Step calls it once a frame.
    static void RunFrame();
};

} // namespace engine
