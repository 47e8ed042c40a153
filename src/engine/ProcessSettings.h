// Process settings: values set from outside a world (command line, tests) that every World::Reset puts back.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// The one ordered registry of how process settings go back to their start values. Entries are
// permanent: each is added once, by the setting itself, and runs at every World::Reset, in the
// order of registration, after the world's objects and world-local values are gone.
class ResetRegistry {
public:
    static void Add(std::string name, std::function<void()> restore);
    // Runs every entry (World::Reset does this).
    static void RunAll();
};

// A setting with a start value, restored at every World::Reset. Declare it as a function-local
// static so that it registers once, when first used.
template <class T>
class ProcessSetting {
public:
    ProcessSetting(std::string name, T initial) : initial_(initial), value_(std::move(initial)) {
        ResetRegistry::Add(std::move(name), [this] { value_ = initial_; });
    }
    ProcessSetting(const ProcessSetting&) = delete;
    ProcessSetting& operator=(const ProcessSetting&) = delete;

    const T& get() const { return value_; }
    T& get() { return value_; }
    void set(T value) { value_ = std::move(value); }

private:
    T initial_;
    T value_;
};

} // namespace engine
