// State that belongs to one world: dropped by every World::Reset, made afresh on first use after it.
#pragma once

#include <memory>
#include <utility>

namespace engine {

namespace detail {

// Every WorldLocal registers here for as long as it exists; World::Reset drops their values.
class WorldLocalSlot {
public:
    WorldLocalSlot();
    virtual ~WorldLocalSlot();
    WorldLocalSlot(const WorldLocalSlot&) = delete;
    WorldLocalSlot& operator=(const WorldLocalSlot&) = delete;
    virtual void drop() = 0;
    virtual bool holds() const = 0;
};

// Drops every world-local value, the latest registered first. A destructor that reaches a value
// already dropped makes it again; the walk repeats until no value is left.
void dropWorldLocals();

} // namespace detail

// A value of T for the current world: the first get() after a reset default-constructs it, so
// a fresh world never sees what the previous one left. Declare it static (a function-local
// static, or a static member): for scene registries, caches, listener tables, input, stores,
// agents, requests in flight, and the instances of the singleton bases. Main thread only.
// A value that destructors of scene objects reach (the bus table) is made with new and never
// deleted: at exit the world's last objects are destroyed after the other statics.
template <class T>
class WorldLocal final : private detail::WorldLocalSlot {
public:
    WorldLocal() = default;

    T& get() {
        if (!value_) value_ = std::make_unique<T>();
        return *value_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }
    // The value if this world has made one, else null (never makes one).
    T* find() const { return value_.get(); }
    // Drops the value now; the next get() makes a new one.
    void reset() { drop(); }

private:
    void drop() override {
        // Moved out first: the destructor may reach this slot again.
        auto old = std::move(value_);
        old.reset();
    }
    bool holds() const override { return value_ != nullptr; }
    std::unique_ptr<T> value_;
};

} // namespace engine
