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
    virtual ~Object() = default;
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
    uint64_t id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// A weak handle: empty once its object has been destroyed (or was never engine-owned).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            if (auto strong = object->weak_from_this().lock()) ptr_ = std::shared_ptr<T>(strong, object);
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        auto strong = ptr_.lock();
        if (!strong || strong->isDestroyed()) return nullptr;
        return strong.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two handles are equal when they name the same object (or are both empty).
    bool operator==(const Ref& o) const { return raw() == o.raw(); }
    bool operator==(const T* o) const { return get() == o; }
    // The address the handle was made from, valid for identity only (never dereference).
    const void* raw() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

} // namespace engine
