// The routine host of panels: a persistent object "ACoroutineManager" with an empty component.
#pragma once

#include <any>
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace prison {

class ACoroutineManager {
public:
    class InnerCoroutine : public engine::Component {};

    static engine::RoutineHandle StartCoroutineTask(engine::Routine routine);
    // Runs the routine to its end, then calls back once with the last value it yielded.
    static engine::RoutineHandle StartCoroutineTask(engine::Routine routine,
                                                    std::function<void(const std::any&)> callback);
    static void StopCoroutineTask(const engine::RoutineHandle& routine);
    static void StopAllCoroutineTask();

private:
    static InnerCoroutine* host();
};

} // namespace prison
