// The per-frame multicast of plain services.
#include "framework/singletons/MonoController.h"

#include "engine/Barrier.h"

namespace prison {

void MonoController::AddUpdateListener(CallBack<> listener) { updateEvent.push_back(std::move(listener)); }

void MonoController::RemoveUpdateListener(const CallBack<>& listener) {
    for (size_t i = updateEvent.size(); i-- > 0;)
        if (updateEvent[i] == listener) {
            updateEvent.erase(updateEvent.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void MonoController::Update() {
    // A copy: listeners may add or remove listeners; a change counts from the next frame.
    const auto listeners = updateEvent;
    for (const auto& l : listeners)
        if (l.alive()) engine::Guard("update listener", [&] { l(); });
}

} // namespace prison
