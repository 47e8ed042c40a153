// Internal: the guarded lifecycle steps shared by GameObject and World.
#pragma once

#include <string>

#include "engine/Barrier.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine::detail {

// Awake once, then OnEnable if the component is enabled on an active object.
void awakeAndEnable(Component* c);
// OnDisable if OnEnable was the last notice the component had.
void disableNotify(Component* c);

std::string describe(const Component* c);

// Runs fn inside the barrier; the log line names the callback and the object.
template <class F>
void callGuarded(const Component* c, const char* what, F&& fn) noexcept {
    GuardAs([&] { return std::string(what) + " of " + describe(c) + " failed"; }, std::forward<F>(fn));
}

} // namespace engine::detail
