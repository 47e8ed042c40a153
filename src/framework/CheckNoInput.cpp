// Developer aid that makes input visible in the debug log.
#include "framework/CheckNoInput.h"

#include "engine/Log.h"

namespace prison {

void CheckNoInput::Update(bool anyKeyHeld, int touchCount) const {
    if (anyKeyHeld || touchCount > 0) engine::Debug::LogError("有操作");
}

}  // namespace prison
