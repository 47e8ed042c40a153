// Component state, routines and delayed calls, delegated to the world.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// A component may go without having been marked (one never attached): the delayed calls look again.
Component::~Component() { World::noteOwnerChange(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (layoutInput_) noteLayoutInputChange();
    World::refreshLive(this);
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        detail::awakeAndEnable(this);
    else
        detail::disableNotify(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Get().startRoutine(this, std::move(routine)); }

void Component::StopCoroutine(const RoutineHandle& routine) { World::Get().stopRoutine(routine); }
void Component::StopAllCoroutines() { World::Get().stopRoutines(this); }

void Component::Invoke(std::function<void()> fn, float delaySeconds, std::string key) {
    World::Get().addDelayedCall(this, std::move(fn), delaySeconds, std::move(key));
}

void Component::CancelInvoke() { World::Get().cancelDelayedCalls(this, nullptr); }
void Component::CancelInvoke(const std::string& key) { World::Get().cancelDelayedCalls(this, &key); }
bool Component::IsInvoking(const std::string& key) const { return World::Get().hasDelayedCall(this, key); }

} // namespace engine
