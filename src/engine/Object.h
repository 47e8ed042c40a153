// Base of every scene object and component, and the weak handle Ref<T> that outlives them safely.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Objects are always owned by the engine through shared pointers; game code holds raw pointers
// for the current frame only and Ref<T> for anything that outlives a frame.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint64_t instanceId() const { return id_; }
    // True once the end-of-frame destruction has happened; Refs then read as empty.
    bool isDestroyed() const { return destroyed_; }
    // True from Destroy() until the object goes at the end of the frame.
    bool isDestroyPending() const { return destroyPending_ || destroyed_; }

protected:
    std::string name_;

private:
    friend class World;
    friend class GameObject;
    template <class T>
    friend class Ref;
    uint64_t id_;
    uint32_t refSlot_; // this object's slot in the table behind Ref
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

namespace detail {
// The world table behind Ref: one slot per engine object, whose generation moves on when the
// object goes, so that a handle never reaches a gone object nor a later one in the same slot.
// The slots never move while a handle reads them (see Object.cpp).
struct RefSlot {
    uint32_t generation = 0;
};
inline RefSlot* refSlots = nullptr;
} // namespace detail

// A weak handle: empty once its object has been destroyed (or was never engine-owned). It is the
// object's address with its slot and generation: reading it costs one look at the slot.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object && !object->weak_from_this().expired()) {
            ptr_ = object;
            slot_ = object->Object::refSlot_;
            generation_ = detail::refSlots[slot_].generation;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!live() || ptr_->isDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two handles are equal when they name the same object (or are both empty).
    bool operator==(const Ref& o) const { return raw() == o.raw(); }
    bool operator==(const T* o) const { return get() == o; }
    // The address the handle was made from, valid for identity only (never dereference).
    const void* raw() const { return live() ? static_cast<const void*>(ptr_) : nullptr; }
    void reset() { ptr_ = nullptr; }

private:
    bool live() const { return ptr_ && detail::refSlots[slot_].generation == generation_; }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
