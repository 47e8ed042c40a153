// The OnLocalize listener list; emptied with each fresh world.
#include "framework/text/LocalizationManager.h"

#include "engine/Barrier.h"
#include "engine/WorldLocal.h"

namespace prison {
namespace {

// Holds the callbacks to run after a language change, in registration order and per world. Widgets
// add themselves when enabled and take themselves off when disabled, and Notify runs whatever is
// registered at that moment.
struct ListenerState {
    std::vector<CallBack<>> listeners;
};

ListenerState& state() {
    static engine::WorldLocal<ListenerState> s;
    return s.get();
}

} // namespace

void LocalizationManager::AddOnLocalize(CallBack<> listener) { state().listeners.push_back(std::move(listener)); }

void LocalizationManager::RemoveOnLocalize(const CallBack<>& listener) {
    auto& list = state().listeners;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == listener) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool LocalizationManager::HasOnLocalize() { return !state().listeners.empty(); }

size_t LocalizationManager::OnLocalizeCount() { return state().listeners.size(); }

void LocalizationManager::Notify() {
    // Iterates over a copy because a listener may add or remove registrations, which would
    // invalidate iterators into the real list.
    const std::vector<CallBack<>> snapshot = state().listeners;
    for (const auto& listener : snapshot)
        if (listener.alive()) engine::Guard("OnLocalize", [&] { listener(); });
}

} // namespace prison
