// The tutorial's shade over the whole screen with a rectangular hole around the thing to press.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshGraphic.h"

namespace engine {
class RectTransform;
class TemplateContext;
} // namespace engine

namespace prison {

// A graphic over its own rectangle (usually the whole screen). With a target rectangle it draws
// the frame around the target and leaves the target's place open; presses inside the hole go to
// what lies under the mask, presses elsewhere stop at it. Without a target it is a plain shade
// that takes every press. The target is measured again each frame, so the hole follows a target
// that moves or changes size; the mesh is made again only when the measured bounds change.
// Template properties: "color", "alpha", "raycastTarget" (as any graphic) and "_target" (node
// path of the rectangle to cut out).
class HollowOutMask : public engine::MeshGraphic, public engine::RaycastFilter {
public:
    static void ReadTemplateProperties(HollowOutMask& m, const nlohmann::json& p, const engine::TemplateContext& ctx);

    engine::Ref<engine::RectTransform> _target; // held weakly: a destroyed target is no target
    engine::Vector3 _targetMin;                 // the target's corners in the mask's local space
    engine::Vector3 _targetMax;
    bool _canRefresh = true;
    engine::Ref<engine::RectTransform> _cacheTrans; // the mask's own rectangle

    void Awake() override;
    void LateUpdate() override;

    // A new target (nullptr: none) and an immediate measurement.
    void SetTarget(engine::RectTransform* target);
    void _RefreshView();
    void _SetTarget(engine::Vector3 tarMin, engine::Vector3 tarMax);

    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;

private:
    bool plainShade_ = false;    // the last measurement found no target: a plain shade, marked
    engine::Vector2 plainPivot_; // the own pivot it was marked with
};

} // namespace prison
