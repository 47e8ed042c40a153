// Keeps the default log quiet in tests unless PRISON_TEST_LOG is set.
#include <cstdlib>

#include "engine/Log.h"

namespace {
struct QuietLog {
    QuietLog() { engine::Debug::SetQuiet(std::getenv("PRISON_TEST_LOG") == nullptr); }
} quietLog;
}  // namespace
