// Developer aid that makes input visible in the debug log.
#include "framework/services/CheckNoInput.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace prison {

void CheckNoInput::Update() { Check(engine::Input::anyKey(), engine::Input::touchCount()); }

void CheckNoInput::Check(bool anyKeyHeld, int touchCount) {
    if (anyKeyHeld || touchCount > 0) engine::Debug::LogError("有操作");
}

} // namespace prison
