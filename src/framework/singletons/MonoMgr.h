// Gives plain services a per-frame call and a routine host.
#pragma once

#include "engine/Routine.h"
#include "framework/singletons/BaseMgr.h"
#include "framework/events/CallBack.h"
#include "framework/singletons/MonoController.h"

namespace prison {

// Forwards listeners and routines to a MonoController that the constructor creates, so the first
// getInstance() makes it. Once that component is gone the calls do nothing, except that
// StartCoroutine logs an error and returns null.
class MonoMgr : public BaseMgr<MonoMgr> {
public:
    MonoMgr();
    void AddUpdateListener(CallBack<> listener);
    void RemoveUpdateListener(const CallBack<>& listener);
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    void StopCoroutine(const engine::RoutineHandle& routine);
    void StopAllCoroutines();

    MonoController* controller() const;

private:
    engine::Ref<MonoController> controller_;
};

} // namespace prison
