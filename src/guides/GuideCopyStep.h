// A guide step that lays copies of a real panel's buttons over the overlay: first the action, then the close.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "guides/GuideStep.h"

namespace engine {
class Image;
class TemplateContext;
} // namespace engine

namespace prison {

// Widgets by child name: the copies "hi_btn_sj" and "hi_btn_close" (buttons above the overlay),
// their hands "tr_hand_sj" and "tr_hand_close", and the picture "img_build" that shows the entry
// of `builds` (template property, sprite names per UI language) at UIManager.language. The step
// finds the real buttons (`lo_btn_sj`, `lo_btn_close`) and calls Cover; each frame the copies
// are laid over them again, so that they follow a panel that moves. The close copy stays hidden
// until the action copy was tapped (SwitchToClose).
class GuideCopyStep : public GuideStep {
public:
    static void ReadBuilds(GuideCopyStep& g, const nlohmann::json& p);

    std::vector<std::string> builds;
    engine::Ref<engine::Image> img_build;
    engine::Ref<engine::GameObject> hi_btn_sj, hi_btn_close, tr_hand_sj, tr_hand_close;
    engine::Ref<engine::GameObject> lo_btn_sj, lo_btn_close;

    void Awake() override;
    void LateUpdate() override;

    // The action copy and its hand are "hi_btn_<action>" and "tr_hand_<action>" ("sj" by default).
    explicit GuideCopyStep(const char* action = "sj") : action_(action) {}

    virtual void OnSjButtonClicked() = 0;
    virtual void OnCloseButtonClosed() = 0;

protected:
    // The real buttons; the action copy shown over its button with its punching hand.
    void Cover(engine::GameObject* realSj, engine::GameObject* realClose);
    // The action copy hidden, the close copy shown with its punching hand.
    void SwitchToClose();
    void StopHands();

private:
    std::string action_;
};

} // namespace prison
