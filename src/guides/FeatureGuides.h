// One-off feature guides after the tutorial: crowded cells or gate, the first activity, the second line.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guides/GuideStep.h"

namespace prison {

// A crowded queue: the camera flies to the cells or the gate (1 s, bInNonForceGuideStage raised
// for the flight), the line is typed, then the hole and the punching hand. No continue, no
// time-out: the real panel, opened by a tap through the hole, removes the guide.
class GuideCrowdStep : public GuideStep {
public:
    void Start() override;

protected:
    GuideCrowdStep(engine::Vector3 point, const char* key, const char* sceneTag)
        : point_(point), key_(key), sceneTag_(sceneTag) {}

private:
    engine::Vector3 point_;
    const char* key_;
    const char* sceneTag_; // the framed cells or gate
};

// "Guide/GuideCeilCrowed" (Mid).
class GuideCeilCrowed : public GuideCrowdStep {
public:
    GuideCeilCrowed() : GuideCrowdStep({168.0f, 122.4f, 88.2f}, "GuidePanel2_tips14", "CellTag") {}
};

// "Guide/GuideGateCrowed" (Mid).
class GuideGateCrowed : public GuideCrowdStep {
public:
    GuideGateCrowed() : GuideCrowdStep({176.2f, 122.4f, 109.7f}, "GuidePanel2_tips16", "GateTag") {}
};

// "Guide/GuideJailActivity1" (Mid): a copy "tr_img_icon" of the HUD's security and activities
// icon with a bobbing hand; its tap opens the jail centre on that tab and starts the tab's
// activity hint.
class GuideJailActivity1 : public GuideStep {
public:
    engine::Ref<engine::GameObject> tr_img_icon;

    void Awake() override;
    void Start() override;
    void OnyinxiaoButtonClicked();
};

// "Guide/GuidePLine2Build1" (Mid): "GuidePanel1_tips7" with the continue button shown at once; it
// continues by itself 4.5 s after the typing unless the player did first, to the second step.
class GuidePLine2Build1 : public GuideStep {
public:
    void Start() override;
    void OnButtonContinueClicked();
    void OnScreenTouched();
};

// "Guide/GuidePLine2Build2" (System): the hole and the copy "tr_img_icon" over the HUD's
// line-building icon (`tr_img_chanxian`), a bobbing hand; the copy opens the jail centre on its
// line-building tab, which takes the guide over. bInNonForceGuideStage is raised while it lives.
class GuidePLine2Build2 : public GuideStep {
public:
    engine::Ref<engine::GameObject> tr_img_icon, tr_img_chanxian, go_clickicon;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnChanxianButtonClicked();
};

} // namespace prison
