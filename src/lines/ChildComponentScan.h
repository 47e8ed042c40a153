// The first live component of one type on each child of an object, read again only when the
// children or their components have changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"

namespace prison {

// A line manager asks for its stations many times a frame (every work choice counts them); the
// answer is what a walk over the children with GetComponent<T> gives, kept while every child is
// the same object (by instance id) with the same component list, destroy state and found T. An
// unchanged children version of the parent answers that at once (children switched on or off and
// timers spawned under a child leave it); a changed one is checked child by child.
template <class T>
class ChildComponentScan {
public:
    // True when the children were read afresh (the list may have changed).
    bool Read(const engine::GameObject& parent, bool skipPendingChildren) {
        if (known_ && parent.childrenVersion() == version_) return false;
        version_ = parent.childrenVersion();
        if (still(parent)) return false;
        seen_.clear();
        found_.clear();
        for (engine::GameObject* child : parent.children()) {
            T* t = skipPendingChildren && child->isDestroyPending() ? nullptr : child->GetComponent<T>();
            seen_.push_back({child->instanceId(), child->componentsVersion(), child->isDestroyPending(), t});
            if (t) found_.push_back(t);
        }
        known_ = true;
        return true;
    }
    const std::vector<T*>& found() const { return found_; }

private:
    struct Seen {
        uint64_t id;
        uint64_t componentsVersion;
        bool pending;
        T* found; // alive while the child keeps the same component list
    };
    bool still(const engine::GameObject& parent) const {
        const auto& children = parent.children();
        if (!known_ || children.size() != seen_.size()) return false;
        for (size_t i = 0; i < children.size(); ++i) {
            const engine::GameObject* child = children[i];
            const Seen& s = seen_[i];
            if (child->instanceId() != s.id || child->componentsVersion() != s.componentsVersion ||
                child->isDestroyPending() != s.pending || (s.found && s.found->isDestroyPending()))
                return false;
        }
        return true;
    }
    bool known_ = false;
    uint64_t version_ = 0; // the parent's children version at the last check
    std::vector<Seen> seen_;
    std::vector<T*> found_;
};

} // namespace prison
