// World-space transforms and the hierarchy as seen from a transform.
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// Converts between local and world space and walks the object hierarchy. World getters read the
// pose from worldPose(), while world setters translate their argument into the parent's space and
// hand it to the local setters, so local values remain what is stored. Hierarchy calls go through
// the owning GameObject, whose children list also defines sibling order.
Transform* Transform::parent() const { return parentTransform_; }

// The world pose of a transform composes its parent's with its local values exactly as the parent's
// TransformPoint, rotation and scale do: its own kept pose gives the same values.
Vector3 Transform::lossyScale() const { return worldPose().scale; }

Quaternion Transform::rotation() const { return worldPose().rotation; }

void Transform::setRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must multiply from the left.
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vector3 Transform::position() const { return worldPose().position; }

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const detail::TransformPose& pose = worldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const detail::TransformPose& pose = worldPose();
    const Vector3 s = pose.scale;
    const Vector3 v = pose.rotation.inverse() * (world - pose.position);
    // An axis with zero scale yields 0 instead of infinity or NaN; the coordinate along it cannot
    // be recovered.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// As setRotation(Quaternion::LookRotation(d)), the result kept for the next call with the same inputs.
void Transform::LookAt(Vector3 worldTarget) {
    const Vector3 d = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays as it is; the
    // negated test also stops NaN.
    if (!(d.sqrMagnitude() > 0)) return;
    const Transform* p = parent();
    const Quaternion parentRotation = p ? p->rotation() : Quaternion::identity();
    const bool parented = p != nullptr;
    // The kept result depends on the direction, the parent's rotation and whether a parent exists;
    // a change in any of them forces a new computation.
    if (!look_.valid || look_.parented != parented || !SameBits(d, look_.direction) ||
        !SameBits(parentRotation, look_.parentRotation)) {
        const Quaternion world = Quaternion::LookRotation(d);
        look_ = {d, parentRotation, parented ? parentRotation.inverse() * world : world, parented, true};
    }
    // Applied even when the kept result is reused, because the local rotation may have been set by
    // other means since the last call.
    setLocalRotation(look_.local);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (gameObject()) gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children()[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Among children with the same name the first in sibling order wins, and the search never
        // backs up to try a later one: "a/b" fails if the first "a" has no "b".
        for (GameObject* child : at->gameObject()->children())
            if (!child->isDestroyPending() && child->name() == part) {
                next = child->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves the walk at its start and gives nullptr, not this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (!g || !g->parent()) return 0;
    const auto& sib = g->parent()->children();
    return static_cast<int>(std::find(sib.begin(), sib.end(), g) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    if (!g || !g->parent()) return;
    auto& sib = g->parent()->children_;
    // Taking the object out first makes index its final position: moving A to 2 in A, B, C leaves
    // B, C, then inserts at 2 for B, C, A.
    sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, g);
    g->parent()->touchSubtree();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

} // namespace engine
