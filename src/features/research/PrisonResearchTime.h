// The HUD's research entry: follows the stored research state, raises the red dot when a claim is ready.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace prison {

// On the HUD's "ResearchIcon". Every half second it reads the preference "prisonResearchType";
// once a research runs it hides `specialObjs` (the icon's "new" label) for good; the icon's red
// dot is shown exactly while the state is 2.
class PrisonResearchTime : public engine::Component {
public:
    static constexpr float kPollSeconds = 0.5f;

    int prisonResearch_Type = 0;
    std::vector<engine::Ref<engine::GameObject>> specialObjs;
    float utime = 0;

    void Awake() override;
    void Update() override;
};

} // namespace prison
