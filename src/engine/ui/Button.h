// A UI button: click listeners called in the order added, only while interactable.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    void AddListener(std::function<void()> listener) { onClick_.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick_.clear(); }
    size_t listenerCount() const { return onClick_.size(); }
    // A press: calls every listener (each inside the barrier) if the button is interactable
    // and active. Returns false when nothing was called.
    bool Click();

private:
    std::vector<std::function<void()>> onClick_;
};

} // namespace engine
