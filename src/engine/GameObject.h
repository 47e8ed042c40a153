// A named scene object: tag, active flag, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

class Transform;
class RectTransform;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under parent), with its Transform.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    // Objects with a tag other than this one are indexed by the world, so a lookup by tag does
    // not walk every object.
    static constexpr std::string_view kUntagged = "Untagged";
    void setTag(std::string tag);
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent up to the root; kept up to date by SetActive and SetParent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The scene the object belongs to ("" for persistent objects).
    const std::string& scene() const { return scene_; }
    // True when the object's root was marked to survive scene loads.
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = Component::Make<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (the template registry uses this).
    Component* AddComponentShared(std::shared_ptr<Component> component) {
        Component* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->isDestroyPending())
                if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // Depth-first, pre-order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component is added or removed, so a lookup may keep its answer.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Moves on whenever what a search of this subtree (GetComponentsInChildren) may find has
    // changed: a child added, removed or reordered anywhere below, an object below switched on or
    // off, a component below added, removed or marked for destruction. A lookup may keep its list
    // while the value stays.
    uint64_t subtreeVersion() const { return subtreeVersion_; }
    // Moves on whenever a walk over the direct children with GetComponent may find something else:
    // a child added, removed or reordered, a component of a child added, removed or marked for
    // destruction, a child marked for destruction. Unlike subtreeVersion, objects switched on or off
    // and changes further down leave it, so a scan of pooled or blinking children keeps its answer.
    uint64_t childrenVersion() const { return childrenVersion_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    // Active objects only, in creation order, across the loaded scene and persistent objects.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Any object, active or not, by name; in creation order.
    static GameObject* FindIncludingInactive(std::string_view name);

    // Deferred to the end of the frame (or after delaySeconds of game time). Destroying an
    // object destroys its children and components.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Marks a root object (or the root of the given object) to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    friend class Transform;
    friend class RectTransform;
    // c as a T, or nullptr. A final component type is told by the address of its type record (one
    // program, one record per type), without the cast's walk over the class's bases.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T> && requires { static_cast<T*>(c); }) {
            const Component& component = *c;
            return &typeid(component) == &typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->isDestroyPending())
                if (auto* t = as<T>(c.get())) out.push_back(t);
    }
    void attach(std::shared_ptr<Component> c);
    void touchSubtree();         // this object's subtree changed: this and every parent move on
    void touchSubtreeVersions(); // the subtree versions alone (the children versions stay)
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        appendComponents(out);
        for (GameObject* child : children_) child->collect<T>(out, includeInactive);
    }
    void propagateActive(bool becameActive, bool root = true);
    void cacheActive(bool active);
    void updateActive(bool was);

    Transform* transform_ = nullptr;
    std::string tag_{kUntagged};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    std::string scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    // RectTransform::Of's answer while componentsVersion_ is rectAt_ (the UI asks for it all the time).
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectAt_ = UINT64_MAX;
    uint64_t subtreeVersion_ = 0;
    uint64_t childrenVersion_ = 0;
};

inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

} // namespace engine
