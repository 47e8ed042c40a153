// Logging of the errors that the exception barrier stops.
#include "engine/Barrier.h"

#include "engine/Log.h"

namespace engine::detail {

std::string ExceptionText(const std::exception_ptr& error) noexcept {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        try {
            return e.what();
        } catch (...) {}
    } catch (...) {}
    return "unknown error";
}

void LogFailure(std::string_view label, const std::exception_ptr& error) noexcept {
    try {
        Debug::LogError(std::string(label) + ": " + ExceptionText(error));
    } catch (...) {} // the log is the last resort; nothing may escape it
}

} // namespace engine::detail
