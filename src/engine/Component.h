// Behaviour attached to a GameObject, with the engine's lifecycle callbacks, routines and delayed calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Lifecycle, in the order the engine calls it:
//   Awake       once, when the component is added to an active object (or its object first
//               becomes active)
//   OnEnable    after Awake, and whenever the component or its object becomes active again
//   Start       once, at the start of the first frame after creation, before any Update
//   FixedUpdate every physics step (0.02 s of scaled time)
//   Update      every frame; LateUpdate after all Updates, delayed calls, routines and HTTP
//   OnDisable   when the component or its object is switched off, and before OnDestroy
//   OnDestroy   at the end of the frame in which Destroy was asked
// Each callback runs inside an exception barrier: an error is logged and the frame goes on.
// The frame loop calls Start, FixedUpdate, Update and LateUpdate only on components whose class
// overrides them (see Make); a class that hides them behind a base it cannot see is called always.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The frame callbacks a class overrides, as a mask of FrameCallback bits.
    enum FrameCallback : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kAllCallbacks = 15 };
    template <class T>
    static constexpr uint8_t CallbacksOf();
    // Makes a component that the frame loop calls only for the callbacks T overrides.
    // GameObject::AddComponent and the template registry make components this way.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        c->Component::callbacks_ = CallbacksOf<T>();
        if constexpr (requires(Component* b, T* t) {
                          static_cast<T*>(b);
                          t->T::Update();
                      })
            if (c->Component::callbacks_ & kUpdate) c->Component::updateCall_ = &updateOf<T>;
        return c;
    }
    uint8_t frameCallbacks() const { return callbacks_; }
    // The component's Update without the virtual call, for one made by Make as a T (its type is
    // exactly T); null for the others. The update list keeps it beside the component's entry, so the
    // walk reads nothing of the component (often a cache line its Update never touches) to call it.
    using UpdateCall = void (*)(Component*);
    UpdateCall updateCall() const { return updateCall_ == &virtualUpdate ? nullptr : updateCall_; }

    GameObject* gameObject() const { return gameObject_; }
    inline Transform* transform() const; // read all the time: defined with GameObject, inline
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Read for every component every frame: it reads only the component itself.
    bool isActiveAndEnabled() const { return enabled_ && hierarchyActive_ && !isDestroyPending(); }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Routines hosted on this component (see Routine.h); they end when it is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Calls fn after delaySeconds of scaled game time; a 0 s delay fires in the next frame.
    // Dropped if this component is destroyed first. The key names the call for CancelInvoke.
    void Invoke(std::function<void()> fn, float delaySeconds, std::string key = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& key);
    bool IsInvoking(const std::string& key) const;

    // Moves on whenever a component whose settings the UI layout pass reads (see markLayoutInput)
    // is switched on or off or changes them, so the pass knows its draw lists may be out of date.
    static uint64_t layoutInputChanges() { return layoutInputChanges_; }

protected:
    // For UI widgets whose enabled flag the layout pass reads (graphics, groups, layout controllers).
    void markLayoutInput() { layoutInput_ = true; }
    static void noteLayoutInputChange() { ++layoutInputChanges_; }

private:
    friend class GameObject;
    friend class World;
    UpdateCall updateCall_ = &virtualUpdate; // the virtual call unless Make knew better
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false; // OnEnable sent and OnDisable not yet
    bool hierarchyActive_ = false; // the object's activeInHierarchy, copied by GameObject (false when detached)
    uint8_t callbacks_ = kAllCallbacks;
    uint8_t liveIn_ = 0; // the world's per-callback lists holding it (World::refreshLive)
    bool layoutInput_ = false;
    bool updateIdle_ = false; // its Update would do nothing now: kept out of the update list (World::setUpdateIdle)
    bool updateAsleep_ = false; // its update entry sleeps in place (World::setUpdateAsleep)
    uint32_t updateAt_ = 0; // where its update entry was last found in the list (a hint)
    uint64_t phaseSeq_ = 0; // registration sequence, the order of those lists
    // Non-zero: the update list steps this packed row in place of calling Update (World::setPackedUpdate).
    uintptr_t packedUpdate_ = 0;
    static void virtualUpdate(Component* c) { c->Update(); }
    template <class T>
    static void updateOf(Component* c) {
        static_cast<T*>(c)->T::Update();
    }
    static inline uint64_t layoutInputChanges_ = 0;
};

namespace detail {
// True when T's nearest declaration of the callback is Component's own (T does not override
// it). An ambiguous or inaccessible name counts as overridden: calling it is always correct.
#define ENGINE_INHERITS_CALLBACK(Name)                                                                                 \
    template <class T>                                                                                                 \
    constexpr bool inherits##Name = requires {                                                                         \
        requires std::is_same_v<decltype(&T::Name), void (Component::*)()>;                                            \
    }
ENGINE_INHERITS_CALLBACK(Start);
ENGINE_INHERITS_CALLBACK(FixedUpdate);
ENGINE_INHERITS_CALLBACK(Update);
ENGINE_INHERITS_CALLBACK(LateUpdate);
#undef ENGINE_INHERITS_CALLBACK
} // namespace detail

template <class T>
constexpr uint8_t Component::CallbacksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return (detail::inheritsStart<T> ? 0 : kStart) | (detail::inheritsFixedUpdate<T> ? 0 : kFixedUpdate) |
           (detail::inheritsUpdate<T> ? 0 : kUpdate) | (detail::inheritsLateUpdate<T> ? 0 : kLateUpdate);
}

} // namespace engine

// The component lookups above are templates defined with GameObject, as is transform(): every file that
// sees a Component sees their definitions too, so none is left to another file's instantiation (an
// optimised build keeps no out-of-line copy to link against).
#include "engine/GameObject.h"
