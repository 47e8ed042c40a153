// The exception barrier around every callback the engine makes: log the error and go on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// Runs f; an exception is logged as "<what>: <message>" and swallowed. Returns false if f threw.
template <class F>
bool Guard(std::string_view what, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) { Debug::LogError(std::string(what) + ": " + e.what()); } catch (...) {
        Debug::LogError(std::string(what) + ": unknown error");
    }
    return false;
}

} // namespace engine
