// Per-frame listeners and routine host for plain services; lives on the persistent "MonoController".
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "framework/events/CallBack.h"

namespace prison {

class MonoController : public engine::Component {
public:
    // Called every frame in the order added; a listener added twice is called twice.
    void AddUpdateListener(CallBack<> listener);
    // Takes out the last registration of the listener.
    void RemoveUpdateListener(const CallBack<>& listener);
    void Update() override;

    // The listeners, in the order added.
    const std::vector<CallBack<>>& updateEvent() const { return *listeners_; }

private:
    // Replaced whole on every change and never changed in place, so a frame's walk keeps the list
    // it began with (a change counts from the next frame) without copying it every frame.
    std::shared_ptr<const std::vector<CallBack<>>> listeners_ = std::make_shared<const std::vector<CallBack<>>>();
};

} // namespace prison
