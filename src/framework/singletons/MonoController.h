// Per-frame listeners and routine host for plain services; lives on the persistent "MonoController".
#pragma once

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

    std::vector<CallBack<>> updateEvent;
};

} // namespace prison
