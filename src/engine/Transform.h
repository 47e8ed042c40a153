// Position, rotation and scale of a GameObject relative to its parent (left-handed, Y up, Z forward).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        markChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        if (sameBits(q, localRotation_)) return;
        localRotation_ = q;
        markChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        markChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget);

    // Hierarchy, as seen from the transform.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const; // nullptr out of range
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Change stamps let services keep what they worked out from a pose (collider shapes): every
    // change of the local values or of the parent gives the transform the next value of one
    // process-wide counter. A pose computed while the counter stood at N is still right as long
    // as no transform from it up to the root has a stamp above N.
    uint64_t changeStamp() const { return stamp_; }
    // The stamp of the last change of parent (0 if it never had another).
    uint64_t parentStamp() const { return parentStamp_; }
    static uint64_t latestChangeStamp() { return stampCounter_; }

private:
    friend class GameObject;
    friend class World;
    void markChanged() { stamp_ = ++stampCounter_; }
    // A value set again exactly as it is (bit for bit) is no change: what was worked out from the
    // pose stays valid (a walker turned toward the same point every frame keeps its collider shape).
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    static inline uint64_t stampCounter_ = 0;
    uint64_t stamp_ = 0;
    uint64_t parentStamp_ = 0;
    // The parent's transform, kept by GameObject::SetParent and destruction: the pose checks walk
    // to the root every read, one load a level in place of three.
    Transform* parentTransform_ = nullptr;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The world pose, kept until this transform or one above it changes (by the stamps).
    const Pose& worldPose() const;
    Pose computeWorldPose() const;
    mutable Pose pose_;
    mutable uint64_t poseStamp_ = 0;
    mutable bool poseKnown_ = false;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

} // namespace engine
