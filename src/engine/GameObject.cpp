// Scene objects: creation, activation, hierarchy, lookup and destruction requests.
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/detail/Lifecycle.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>();
    GameObject* raw = object.get();
    raw->name_ = std::move(name);
    raw->scene_ = World::Get().activeScene();
    World::Get().registerObject(std::move(object));
    raw->transform_ = raw->AddComponent<Transform>();
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void GameObject::setTag(std::string tag) {
    const bool was = tag_ != kUntagged;
    tag_ = std::move(tag);
    const bool now = tag_ != kUntagged;
    if (was != now) World::Get().retag(this, now);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    updateActive(was);
}

// The whole subtree's flags change before any callback runs, so OnEnable and OnDisable read the
// new state everywhere.
void GameObject::updateActive(bool was) {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (was == now) return;
    cacheActive(now);
    if (parent_) parent_->touchSubtreeVersions();
    propagateActive(now);
}

// Called on the object whose children or components changed, or that is itself added, removed or
// marked: its own children and its parent's children (it is one of them) read differently.
void GameObject::touchSubtree() {
    ++childrenVersion_;
    if (parent_) ++parent_->childrenVersion_;
    touchSubtreeVersions();
}

void GameObject::touchSubtreeVersions() {
    for (GameObject* g = this; g; g = g->parent_) ++g->subtreeVersion_;
}

void GameObject::cacheActive(bool active) {
    activeInHierarchy_ = active;
    ++subtreeVersion_;
    for (const auto& c : components_) {
        c->hierarchyActive_ = active;
        World::refreshLive(c.get());
    }
    for (GameObject* child : children_)
        if (child->activeSelf_) child->cacheActive(active); // an inactive child stays inactive
}

namespace {
// The lists a walk began with, for callbacks that add components or children or reshape the tree
// under it. One stack for every walk in progress, nested ones above the outer ones: a walk reads
// its own part by index and gives back what it took before it returns. Components and objects
// are freed only when the world compacts, never during these callbacks.
template <class T>
class Snapshot {
public:
    template <class Items, class Get>
    Snapshot(const Items& items, Get get) : begin_(stack().size()) {
        for (const auto& item : items) stack().push_back(get(item));
        end_ = stack().size();
    }
    ~Snapshot() { stack().resize(begin_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    template <class Fn>
    void each(Fn fn) const {
        for (size_t i = begin_; i < end_; ++i) fn(stack()[i]);
    }

private:
    static std::vector<T*>& stack() {
        static auto* s = new std::vector<T*>(); // never destroyed: objects may go during exit
        return *s;
    }
    size_t begin_, end_;
};
} // namespace

void GameObject::propagateActive(bool becameActive, bool root) {
    if (!root && !activeSelf_) return; // this subtree keeps its own inactive state
    const Snapshot<Component> comps(components_, [](const std::shared_ptr<Component>& c) { return c.get(); });
    comps.each([&](Component* c) {
        if (c->isDestroyPending()) return;
        if (becameActive)
            detail::awakeAndEnable(c);
        else
            detail::disableNotify(c);
    });
    const Snapshot<GameObject> kids(children_, [](GameObject* g) { return g; });
    kids.each([&](GameObject* child) { child->propagateActive(becameActive, false); });
}

void GameObject::attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hierarchyActive_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    touchSubtree();
    World::Get().registerComponent(raw);
    if (activeInHierarchy()) detail::awakeAndEnable(raw);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("SetParent: " + name_ + " cannot become a child of its own descendant");
            return;
        }
    const Vector3 worldPos = transform_->position();
    const Quaternion worldRot = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();
    const bool was = activeInHierarchy_;
    touchSubtree();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    transform_->setParentTransform(parent_ ? parent_->transform_ : nullptr);
    transform_->markChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->childrenVersion_; // not its parent's: the new parent's own components are the same
        parent_->touchSubtreeVersions();
        scene_ = parent_->scene_;
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->transform_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_->setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    updateActive(was);
}

namespace {
template <class Pred>
GameObject* findFirst(Pred pred) {
    for (const auto& o : World::Get().objects())
        if (!o->isDestroyPending() && pred(*o)) return o.get();
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return findFirst([&](const GameObject& g) { return g.name() == name && g.activeInHierarchy(); });
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
    return findFirst([&](const GameObject& g) { return g.name() == name; });
}

namespace {
// A real tag is looked up among the tagged objects only: the same objects, in the same order, as a
// walk over every object would meet.
template <class Visit>
void eachWithTag(std::string_view tag, Visit visit) {
    auto match = [&](const GameObject& g) { return !g.isDestroyPending() && g.tag() == tag && g.activeInHierarchy(); };
    if (tag == GameObject::kUntagged) {
        for (const auto& o : World::Get().objects())
            if (match(*o) && !visit(o.get())) return;
        return;
    }
    for (GameObject* g : World::Get().taggedObjects())
        if (match(*g) && !visit(g)) return;
}
} // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    eachWithTag(tag, [&](GameObject* g) {
        found = g;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    eachWithTag(tag, [&](GameObject* g) {
        out.push_back(g);
        return true;
    });
    return out;
}

void GameObject::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    World::Get().requestDestroy(object, delaySeconds);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

} // namespace engine

namespace engine {
bool GameObject::persistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}
} // namespace engine
