// Internal: the UI toolkit's per-world state (canvases, layout controllers, pointers).
#pragma once

#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class LayoutController;

namespace detail {

struct PointerState {
    PointerEventData data;
    bool down = false;
    bool seenThisFrame = false;
};

struct UiState {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<LayoutController>> controllers;
    std::vector<Canvas*> ordered; // as of the last layout pass
    bool stale = true;
    // What the last full pass read besides geometry (Canvas::Refresh compares it).
    uint64_t inputChanges = 0;
    std::vector<uint64_t> inputs;
    std::map<int, PointerState> pointers;
    bool mouseWasHeld = false;
    float dragThreshold = 10.0f;
};

// Recreated when the world is reset.
UiState& uiState();

} // namespace detail
} // namespace engine
