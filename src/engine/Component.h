// Behaviour attached to a GameObject, with the engine's lifecycle callbacks, routines and delayed calls.
#pragma once

#include <functional>
#include <string>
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
//   Update      every frame; LateUpdate after all Updates, routines and navigation
//   OnDisable   when the component or its object is switched off, and before OnDestroy
//   OnDestroy   at the end of the frame in which Destroy was asked
// Each callback runs inside an exception barrier: an error is logged and the frame goes on.
class Component : public Object {
public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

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

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false; // OnEnable sent and OnDisable not yet
};

} // namespace engine
