// Internal: a count that moves on whenever objects are marked for destruction at the end of the frame.
#pragma once

#include <cstdint>

namespace engine::detail {

// Moved on by World::requestDestroy each time it marks objects (a destruction without delay): a
// service that keeps its members' marks apart looks at them again when it has moved. Whole process.
inline uint64_t destroyMarks = 0;

} // namespace engine::detail
