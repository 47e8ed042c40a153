// Key checks each frame through the runner's update listener.
#include "framework/services/InputMgr.h"

#include "engine/Input.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/MonoMgr.h"

namespace prison {

// Registers one update listener for the object's whole life; the switch only decides whether that
// step does anything.
InputMgr::InputMgr() { MonoMgr::getInstance()->AddUpdateListener(CallBack<>(this, &InputMgr::MyUpdate)); }

void InputMgr::MyUpdate() {
    if (!isStart_) return;
    for (engine::KeyCode key : {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D}) {
        // Separate tests, so a key pressed and released within one frame sends both events, down
        // first.
        if (engine::Input::GetKeyDown(key)) EventCenter::Send<EventDefine::KeyDown>(key);
        if (engine::Input::GetKeyUp(key)) EventCenter::Send<EventDefine::KeyUp>(key);
    }
}

} // namespace prison
