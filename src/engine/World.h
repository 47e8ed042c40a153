// The process-wide scene state and the fixed, deterministic frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/detail/PhaseList.h"

namespace engine {

class Component;
class GameObject;

// Where game code may hook into the frame. The engine's own services are not hooks: World::Step
// calls them by name, in the order below.
enum class FramePhase {
    FixedStep,  // each fixed step, after FixedUpdate, agents and trigger overlaps (dt = the step)
    Update,     // after every Update, before the delayed calls
    LateUpdate, // after every LateUpdate, before the UI
};

// One frame of Step(dt), in this order (World.cpp keeps it, FrameOrderTest pins it):
//   0. pacing: while an HTTP request is in flight, the frame first waits up to dt of real
//      time on it (HttpClient::PaceFrame) and the device clock follows the real time waited
//   1. clocks advance (game time by dt * timeScale, real time and device clock by dt)
//   2. Start of components created before this frame
//   3. fixed steps of 0.02 s of game time, at most Time::maximumDeltaTime() of them a frame:
//      FixedUpdate, navigation agents, trigger overlaps, FixedStep hooks
//   4. Update, then Update hooks
//   5. due delayed calls, then routines, then value animations (Tweens::Tick)
//   6. HTTP: the client's transfers and the loopback date source
//   7. LateUpdate, then LateUpdate hooks
//   8. UI (EventSystem::RunFrame): layout, pointer hit tests and events, then the frame's
//      input edges end
//   9. asynchronous resource loads, then asynchronous scene loads
//  10. preferences written if they changed
//  11. end of frame: destruction of destroyed objects, then a pending scene switch
// Everything iterates in creation order; every callback runs inside the exception barrier.
// Only components whose class overrides Start, FixedUpdate, Update or LateUpdate are visited
// for that callback.
class World {
public:
    static World& Get();

    void Step(float dt);

    // Starts a fresh world: destroys every object (persistent ones too), clears routines,
    // delayed calls and hooks, drops every WorldLocal value (WorldLocal.h), puts the process
    // settings back (ResetRegistry, ProcessSettings.h), then resets the clocks and seeds the
    // random source. Process-wide state has these two ways back and no other.
    void Reset(uint32_t seed = 1);

    using HookId = uint64_t;
    HookId AddHook(FramePhase phase, std::function<void(float dt)> hook);
    void RemoveHook(HookId id);

    // For the engine's own classes.
    static void awakeAndEnable(Component* c);
    static void disableNotify(Component* c);
    // Puts c into (or takes it out of) the per-callback lists after any of the flags they
    // follow changed: awake, started, enabled, active in the hierarchy, destroy pending.
    static void refreshLive(Component* c);
    // The update list steps `entry` (a packed step, see PhaseList) in place of calling c's Update.
    // Set before c first joins the list, so from its constructor.
    static void setPackedUpdate(Component* c, uintptr_t entry);
    // For a class whose Update does nothing in some states: while idle, c is kept out of the update
    // list. It joins again at its place in the order, so a change during the walk reads as a flag
    // read at the call would.
    static void setUpdateIdle(Component* c, bool idle);
    // For a class whose Update would change nothing until one of its inputs changes: while asleep,
    // c keeps its place in the update list and is not called. Cheaper than idle for short spells
    // (no leaving and joining), and the same order on waking. Joining the list wakes it; a class
    // stepped by a packed row does not sleep.
    static void setUpdateAsleep(Component* c, bool asleep);
    // A component may have been marked for destruction or gone (the delayed calls look at their
    // owners again only after this).
    static void noteOwnerChange() { ++ownerChanges_; }
    // Moves on whenever a component or object was marked for destruction, destroyed or freed: what a
    // Ref read since then gives still holds while it stays.
    static uint64_t ownerChanges() { return ownerChanges_; }
    void registerObject(std::shared_ptr<GameObject> object);
    void registerComponent(Component* component);
    RoutineHandle startRoutine(Component* host, Routine routine);
    void startRoutineHandle(Component* host, std::coroutine_handle<Routine::promise_type> h,
                            const RoutineHandle& state);
    void stopRoutine(const RoutineHandle& routine);
    void stopRoutines(const Component* host);
    void addDelayedCall(Component* owner, std::function<void()> fn, float delay, std::string key);
    void cancelDelayedCalls(const Component* owner, const std::string* key);
    bool hasDelayedCall(const Component* owner, const std::string& key) const;
    void requestDestroy(Object* object, float delay);
    void destroyNow(GameObject* object);
    void requestSceneSwitch(std::string scene, std::function<void()> onSwitched);
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // The objects of objects() whose tag is not "Untagged", in the same order.
    const std::vector<GameObject*>& taggedObjects() const { return tagged_; }
    // Keeps taggedObjects() when an object gains or loses a tag.
    void retag(GameObject* object, bool tagged);
    void forEachComponent(const std::function<void(Component*)>& fn);
    const std::string& activeScene() const { return activeScene_; }
    // Diagnostics: routines not finished and delayed calls not yet run whose host or owner is
    // still alive (what a scene change must not leave behind).
    size_t liveRoutineCount() const;
    size_t liveDelayedCallCount() const;
    void setActiveScene(std::string name) { activeScene_ = std::move(name); }
    bool inFrame() const { return inFrame_; }

private:
    World() = default;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void(float)> fn;
    };
    struct DelayedCall {
        // What the walk reads of every call each frame comes first, on one line with the owner.
        double due;
        uint64_t frame;
        bool cancelled = false;
        Ref<Component> owner;
        const Component* ownerRaw;
        std::function<void()> fn;
        std::string key;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double due;
    };

    // The frame's steps, in the order Step calls them.
    void advanceClocks(float dt);
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runDelayedCalls();
    void runRoutines();
    void tickValueAnimations();
    void pollHttp();
    void runLateUpdates();
    void runUi();
    void runAsyncLoads();
    void flushPreferences();
    void stepTriggerOverlaps(float step);

    void runHooks(FramePhase phase, float dt);
    template <class Call>
    void runCallback(detail::PhaseList& list, const char* what, Call call);
    void stepRoutine(const RoutineHandle& r);
    void endOfFrame();
    void destroyComponent(Component* c);
    void compact();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> tagged_; // creation (instance id) order, like objects_
    std::vector<Component*> components_; // creation order; pruned at end of frame
    // Per-callback lists of the components that qualify now, in registration order:
    // starting_ holds the awake, active and enabled ones not started yet, the others the started,
    // active and enabled ones whose class overrides the callback.
    detail::PhaseList starting_;
    detail::PhaseList fixedUpdates_;
    detail::PhaseList updates_;
    detail::PhaseList lateUpdates_;
    uint64_t nextSeq_ = 1; // registration sequence: the lists' order
    std::vector<RoutineHandle> routines_;
    std::vector<DelayedCall> delayedCalls_;
    // An owner found alive and not marked stays so while no component is marked or goes: the calls
    // [0, ownersChecked_) had their owners looked at when ownerChanges_ was ownersCheckedAt_.
    static inline uint64_t ownerChanges_ = 0;
    uint64_t ownersCheckedAt_ = 0;
    size_t ownersChecked_ = 0;
    double earliestDue_ = 0; // of the calls left by the last run
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    std::string activeScene_;
    std::string pendingScene_;
    std::function<void()> pendingSceneSwitched_;
    bool scenePending_ = false;
    bool inFrame_ = false;
    bool needsCompact_ = false;
    double fixedAccumulator_ = 0;
};

} // namespace engine
