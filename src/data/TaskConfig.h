// The built-in task list: 288 tasks worked through in id order.
#pragma once

#include <array>

#include "data/JailTask.h"

namespace prison {

class TaskConfig {
public:
    static constexpr int kTaskCount = 288;

    // The task list in id order (entry i has taskId i); compiled in, never read from files.
    static const std::array<JailTask, kTaskCount>& tasks();
};

}  // namespace prison
