// World-space transforms and the hierarchy as seen from a transform.
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const { return parentTransform_; }

// The world pose in one walk from the root down: a child's position is its parent's position
// plus the parent's rotation of its local position scaled by the parent's scale; rotation and
// scale compose the same way. The same arithmetic, in the same order, as composing parent by
// parent, so the results are exactly those; the walk costs one step a level, where composing
// position, rotation and scale separately at every level costs a walk a level.
Transform::Pose Transform::computeWorldPose() const {
    constexpr size_t kInline = 32;
    const Transform* inlineChain[kInline];
    std::vector<const Transform*> longChain;
    size_t depth = 0;
    for (const Transform* at = this; at; at = at->parent()) {
        if (depth < kInline) {
            inlineChain[depth] = at;
        } else {
            if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInline);
            longChain.push_back(at);
        }
        ++depth;
    }
    const Transform* const* chain = longChain.empty() ? inlineChain : longChain.data();
    const Transform* root = chain[depth - 1];
    Pose pose{root->localPosition_, root->localRotation_, root->localScale_};
    for (size_t i = depth - 1; i-- > 0;) {
        const Transform* c = chain[i];
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition_);
        pose.rotation = pose.rotation * c->localRotation_;
        pose.scale = Vector3::Scale(pose.scale, c->localScale_);
    }
    return pose;
}

// Still right while no transform from here to the root has changed since it was worked out.
const Transform::Pose& Transform::worldPose() const {
    if (poseKnown_) {
        bool still = true;
        for (const Transform* at = this; at && still; at = at->parent()) still = at->stamp_ <= poseStamp_;
        if (still) return pose_;
    }
    pose_ = computeWorldPose();
    poseStamp_ = stampCounter_;
    poseKnown_ = true;
    return pose_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->worldPose().scale, localScale_) : localScale_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->worldPose().rotation * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion world) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& pose = worldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& pose = worldPose();
    const Vector3 s = pose.scale;
    const Vector3 v = pose.rotation.inverse() * (world - pose.position);
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    const Vector3 d = worldTarget - position();
    if (d.sqrMagnitude() > 0) setRotation(Quaternion::LookRotation(d));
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
        for (GameObject* child : at->gameObject()->children())
            if (!child->isDestroyPending() && child->name() == part) {
                next = child->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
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
    sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, g);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

} // namespace engine
