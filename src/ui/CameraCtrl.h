// The camera controller on the game scene's main camera: drag, pinch, taps on scene objects, follow, the late step.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/events/EventCenter.h"

namespace engine {
struct RaycastHit;
class TemplateContext;
} // namespace engine

namespace prison {

// Scene component beside the orthographic Camera of the object tagged "MainCamera"; sets
// `Instance` when created and clears it when destroyed. Template properties: the tuning values
// below by name and "lineTar" (a node path of the scene).
//
// Input: the first touch drags, two touches pinch; nothing while `isCloseTouch` (TouchClose) or
// `isAutoMove` (a scripted move) is set, or while the first touch is over a UI element. A touch
// that ends where the finger last was, less than `clickInterval` seconds after it began, is a
// tap: a physics ray from the main camera through the point, dispatched on the hit's tag.
class CameraCtrl : public engine::Component {
public:
    static void ReadTemplateProperties(CameraCtrl& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<CameraCtrl> Instance;

    // Tuning (the scene may store others).
    float minSize = 15, maxSize = 25, scaleFactor = 1, MoveSpeed = -1, clickInterval = 1;
    float xMin = -100, xMax = 100, zMin = -100, zMax = 100, smoothing = 2;

    float orgSize = 0; // current orthographic size
    engine::Vector2 lastSingleTouchPosition;
    float cdTime = 0; // engine time when the current touch began
    bool m_IsSingleFinger = false;
    engine::Vector2 oldPosition1, oldPosition2;

    engine::Ref<engine::Transform> player; // followed while isStart
    engine::Vector3 offset;                // camera position minus target position when following began
    engine::Quaternion saveQuat;
    bool isStart = false;

    bool isAutoMove = false;   // a scripted move runs
    bool isCloseTouch = false; // TouchClose(true) until TouchClose(false)

    engine::Ref<engine::GameObject> mid;    // "Canvas/mid"
    engine::Ref<engine::Transform> lineTar; // where the camera goes after a relocation

    engine::Vector3 CameraOffset() const { return m_CameraOffset; }
    void CameraOffset(engine::Vector3 v) { m_CameraOffset = v; }
    void SetCamOffset(engine::Vector3 v) { m_CameraOffset = v; }
    engine::Camera* camera() const { return m_Camera.get(); }

    void SetTouch(bool isClose) { isCloseTouch = isClose; }
    // Follows child 1 of the scene object "PrisonerMgr".
    void StartFollow();
    void FollowTarget(engine::GameObject* go);
    void StopFollow();
    void StartCheckNewGame();
    // The special-guard layer's scene-start preparation.
    static void InitFight();
    // The tap dispatch on the hit object's tag.
    void CheckHitTag(const engine::RaycastHit& hit);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void drag(engine::Vector2 p);
    void zoom(engine::Vector2 p1, engine::Vector2 p2);
    void tap(engine::Vector2 p);
    bool pointerOverUi(engine::Vector2 p) const;
    void newGameCheck2();
    // The finished-tutorial preference, read again only when the preferences changed.
    bool guideComplete();

    engine::Ref<engine::Camera> m_Camera;
    engine::Vector3 m_CameraOffset;
    EventCenter::Subscriptions subscriptions_;
    uint64_t guideRevision_ = ~0ull; // PlayerPrefs::Revision() when guideComplete_ was read
    bool guideComplete_ = false;
};

} // namespace prison
