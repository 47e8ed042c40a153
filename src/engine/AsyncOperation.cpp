// Completion of asynchronous operations.
#include "engine/AsyncOperation.h"

#include "engine/Barrier.h"

namespace engine {

// Keeps one callback for Finish, or runs it at once when already done.
void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_) {
        Guard("async completion", callback);
        return;
    }
    completed_ = std::move(callback);
}

void AsyncOperation::Finish() {
    if (done_) return;
    progress_ = 1.0f;
    // Set before the callback runs, so isDone is already true inside it.
    done_ = true;
    if (auto cb = std::move(completed_)) Guard("async completion", cb);
}

} // namespace engine
