// Position, rotation and scale of a GameObject relative to its parent (left-handed, Y up, Z forward).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/detail/TransformStore.h"

namespace engine {

// The values live in the packed transform store (detail/TransformStore.h); a Transform is the handle
// of its slot.
class Transform final : public Component {
public:
    Transform() : slot_(detail::TransformStore::Allocate()) {}
    ~Transform() override { detail::TransformStore::Release(slot_); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return data().localPosition; }
    void setLocalPosition(Vector3 p) {
        if (SameBits(p, data().localPosition)) return;
        data().localPosition = p;
        markChanged();
    }
    Quaternion localRotation() const { return data().localRotation; }
    void setLocalRotation(Quaternion q) {
        if (SameBits(q, data().localRotation)) return;
        data().localRotation = q;
        markChanged();
    }
    Vector3 localScale() const { return data().localScale; }
    void setLocalScale(Vector3 s) {
        if (SameBits(s, data().localScale)) return;
        data().localScale = s;
        markChanged();
    }
    Vector3 localEulerAngles() const { return data().localRotation.eulerAngles(); }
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
    uint64_t changeStamp() const { return data().stamp; }
    // The counter as it stands: the stamp of the latest change of any transform.
    static uint64_t latestChangeStamp() { return detail::TransformStore::LatestStamp(); }
    // The transform's slot in the packed store (for the engine's services).
    uint32_t slot() const { return slot_; }
    // Reads by slot, for a caller that keeps the slot of a transform it knows to live (a slot stays its
    // transform's from construction to destruction): they read the packed store, not the Transform.
    // The world position, as position() gives it:
    static Vector3 PositionAt(uint32_t slot) { return detail::TransformStore::Pose(slot).position; }
    // True when no transform from the slot's up to the root has a change stamp above stamp:
    static bool UnchangedSince(uint32_t slot, uint64_t stamp) {
        for (uint32_t s = slot; s != detail::kNoSlot; s = detail::TransformStore::At(s).parent)
            if (detail::TransformStore::At(s).stamp > stamp) return false;
        return true;
    }

private:
    friend class GameObject;
    friend class World;
    detail::TransformSlot& data() const { return detail::TransformStore::At(slot_); }
    void markChanged() {
        data().stamp = detail::TransformStore::NextStamp();
        detail::TransformStore::Moved(slot_);
    }
    void setParentTransform(Transform* parent) {
        parentTransform_ = parent;
        detail::TransformStore::SetParent(slot_, parent ? parent->slot_ : detail::kNoSlot);
    }
    // A value set again exactly as it is (bit for bit) is no change: what was worked out from the
    // pose stays valid (a walker turned toward the same point every frame keeps its collider shape).
    // The last LookAt: the direction it was given, the parent's world rotation then (identity without a
    // parent) and the local rotation worked out from them. The same inputs, bit for bit, give the same
    // rotation again without the trigonometry (a walker standing still faces the same way every frame).
    struct LookMemo {
        Vector3 direction;
        Quaternion parentRotation;
        Quaternion local;
        bool parented = false;
        bool valid = false;
    };
    LookMemo look_;
    // The parent's transform, kept by GameObject::SetParent and destruction: the pose checks walk
    // to the root every read, one load a level in place of three.
    Transform* parentTransform_ = nullptr;

    // The world pose, kept until this transform or one above it changes.
    const detail::TransformPose& worldPose() const { return detail::TransformStore::Pose(slot_); }
    uint32_t slot_;
};

} // namespace engine
