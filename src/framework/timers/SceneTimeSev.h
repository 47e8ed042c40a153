// The game scene's timer service on the scene object "SceneTools"; its timers die with the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/timers/TimerQueue.h"

namespace prison {

class SceneTimeSev : public TimerService<engine::Component, Timer> {
public:
    // Adds the service to "SceneTools" on first use in each scene. A scene without that object
    // gets one (with a logged error) rather than a crash.
    static SceneTimeSev* Instance();

    // The scene is going: running timers are dropped without firing.
    void OnDestroy() override;

private:
    static inline engine::Ref<SceneTimeSev> instance;
};

} // namespace prison
