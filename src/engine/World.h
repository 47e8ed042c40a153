// The process-wide scene state and the fixed, deterministic frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;

// Engine services that need a slot in the frame (physics, navigation, UI) register a hook.
enum class FramePhase { PhysicsStep, Navigation, UiRebuild };

// One frame of Step(dt), in order:
//   1. clocks advance (game time by dt * timeScale, real time and device clock by dt)
//   2. Start of components created before this frame
//   3. physics steps of 0.02 s of game time: FixedUpdate, then navigation agents and the
//      trigger pass (physics/PhysicsStep.h), then PhysicsStep hooks
//   4. Update
//   5. due delayed calls, then routines, then value animations (Tweens::Tick)
//   6. Navigation hooks
//   7. LateUpdate
//   8. the UI step (EventSystem::RunFrame: layout, pointer events, input edges cleared), then
//      UiRebuild hooks
//   9. end of frame: destruction of destroyed objects, then a pending scene switch
// Everything iterates in creation order; every callback runs inside the exception barrier.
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
    void forEachComponent(const std::function<void(Component*)>& fn);
    const std::string& activeScene() const { return activeScene_; }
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
        Ref<Component> owner;
        const Component* ownerRaw;
        std::function<void()> fn;
        double due;
        uint64_t frame;
        std::string key;
        bool cancelled = false;
    };
    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double due;
    };

    void runStarts();
    void runHooks(FramePhase phase, float dt);
    void runDelayedCalls();
    void runRoutines();
    void stepRoutine(const RoutineHandle& r);
    void endOfFrame();
    void destroyComponent(Component* c);
    void compact();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order; pruned at end of frame
    std::vector<RoutineHandle> routines_;
    std::vector<DelayedCall> delayedCalls_;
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
