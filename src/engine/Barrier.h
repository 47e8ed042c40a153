// The exception barrier around every callback the engine makes: log the error and go on.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace detail {
// The message of an exception; "unknown error" for one that is not a std::exception.
std::string ExceptionText(const std::exception_ptr& error) noexcept;
// Logs "<label>: <message>" as an error; never throws.
void LogFailure(std::string_view label, const std::exception_ptr& error) noexcept;
} // namespace detail

// The barrier: runs f; an exception is logged as "<label()>: <message>" and swallowed. The label
// is made only when f throws, so callbacks made every frame pay nothing for it. Returns false
// if f threw.
template <class Label, class F>
bool GuardAs(Label&& label, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            detail::LogFailure(label(), error);
        } catch (...) {
            detail::LogFailure("a callback failed", error); // the label itself could not be made
        }
    }
    return false;
}

// The barrier with a fixed label: "<what>: <message>".
template <class F>
bool Guard(std::string_view what, F&& f) noexcept {
    return GuardAs([what] { return what; }, std::forward<F>(f));
}

} // namespace engine
