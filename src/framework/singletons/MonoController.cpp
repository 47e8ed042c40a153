// The per-frame multicast of plain services.
#include "framework/singletons/MonoController.h"

#include "engine/Barrier.h"

namespace prison {

void MonoController::AddUpdateListener(CallBack<> listener) {
    auto next = std::make_shared<std::vector<CallBack<>>>(*listeners_);
    next->push_back(std::move(listener));
    listeners_ = std::move(next);
}

void MonoController::RemoveUpdateListener(const CallBack<>& listener) {
    const auto& now = *listeners_;
    for (size_t i = now.size(); i-- > 0;)
        if (now[i] == listener) {
            auto next = std::make_shared<std::vector<CallBack<>>>(now);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            listeners_ = std::move(next);
            return;
        }
}

void MonoController::Update() {
    // Listeners may add or remove listeners: the walk holds the list as the frame found it.
    const auto listeners = listeners_;
    for (const auto& l : *listeners)
        if (l.alive()) engine::Guard("update listener", [&] { l(); });
}

} // namespace prison
