// A component found by a path below an object, kept until that object's subtree changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace prison {

// What root->transform()->Find(path) and then GetComponent<T> give, looked for again only when
// the root is another object or its subtree version moved on (a child added, removed, reordered
// or switched on or off, a component added, removed or marked for destruction, anywhere below).
// The names below the root are the model's own: nothing renames them.
template <class T>
class ChildPathCache {
public:
    explicit ChildPathCache(std::string_view path) : path_(path) {}

    T* Get(engine::GameObject* root) {
        if (!root) return nullptr;
        if (!known_ || root->instanceId() != root_ || root->subtreeVersion() != version_) {
            engine::Transform* at = root->transform()->Find(path_);
            found_ = engine::Ref<T>(at ? at->gameObject()->template GetComponent<T>() : nullptr);
            known_ = true;
            root_ = root->instanceId();
            version_ = root->subtreeVersion();
        }
        return found_.get();
    }

private:
    std::string_view path_;
    bool known_ = false;
    uint64_t root_ = 0;
    uint64_t version_ = 0;
    engine::Ref<T> found_;
};

} // namespace prison
