// Tutorial steps 2 to 5: tap the gate, upgrade it and close its panel; tap the cells, upgrade them and close.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "guides/GuideCopyStep.h"
#include "guides/GuideStep.h"

namespace engine {
class Graphic;
class TemplateContext;
} // namespace engine

namespace prison {

// "Guide/GuideGateUpgrade1" (System): the camera frames the gate; "GuidePanel2_tips16", then the
// hole and the punching hand. Scene taps are open while it shows (the gate's tap opens the gate
// panel, which takes the step over).
class GuideGateUpgrade1 : public GuideStep {
public:
    void Start() override;
    void OnDestroy() override;
};

// "Guide/GuideGateUpgrade2" (System), opened by the gate panel: copies of the first row's upgrade
// button and of the panel's close button, and the skip button "btn_skip". Closing releases the
// first prisoner (GuideResumeGate) and leaves the step in place, emptied, until the cell step.
class GuideGateUpgrade2 : public GuideCopyStep {
public:
    static void ReadTemplateProperties(GuideGateUpgrade2& g, const nlohmann::json& p, const engine::TemplateContext&);

    engine::Ref<engine::GameObject> gatePanel;
    engine::Ref<engine::Graphic> imageMask; // the overlay's shade

    void Awake() override;
    void Start() override;
    void OnSjButtonClicked() override;
    void OnCloseButtonClosed() override;
    void OnButtonSkipClicked();
};

// "Guide/GuideCeilUpgrade1" (Mid), opened by the UI manager when the first prisoner waits for a
// cell: removes the emptied gate step, flies to the cells, then "GuidePanel2_tips14", the hole and
// the punching hand. Scene taps are open from the flight's end.
class GuideCeilUpgrade1 : public GuideStep {
public:
    static constexpr engine::Vector3 kCameraPoint{180.0f, 122.4f, 84.6f};
    void Start() override;
    void OnDestroy() override;
};

// "Guide/GuideCeilUpgrade2" (System), opened by the cell-block panel: copies of the upgrade and
// close buttons; the close opens the first-line step.
class GuideCeilUpgrade2 : public GuideCopyStep {
public:
    static void ReadTemplateProperties(GuideCeilUpgrade2& g, const nlohmann::json& p, const engine::TemplateContext&);

    engine::Ref<engine::GameObject> ceilPanel;

    void Start() override;
    void OnSjButtonClicked() override;
    void OnCloseButtonClosed() override;
};

} // namespace prison
