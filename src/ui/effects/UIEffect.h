// The HUD's floating banners (tip and green tip) and the two reward bursts that panels trigger.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"

namespace engine {
class GameObject;
class Text;
class ParticleSystem;
} // namespace engine

namespace prison {

// On the HUD; `Instance` is set when it is created. Its widgets are found by child name when it
// is created: "Tip" (with "txt_tip" and the glow "fx_ui_xiaoxitishi"), "GreenTip" (with "Text"),
// "go_bomb_dollar_glow" and "go_bomb_diamond_glow". Missing ones are logged and their calls
// do nothing.
class UIEffect : public engine::Component {
public:
    static inline engine::Ref<UIEffect> Instance;

    engine::Ref<engine::GameObject> Tip;
    engine::Ref<engine::Text> txt_tip;
    engine::Ref<engine::GameObject> TipGlow;
    engine::Ref<engine::GameObject> GreenTip;
    engine::Ref<engine::Text> GreenTipText;
    engine::Ref<engine::ParticleSystem> go_bomb_dollar_glow;
    engine::Ref<engine::ParticleSystem> go_bomb_diamond_glow;
    engine::Vector3 greentipOrgPos;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows `txt` at local (posx, posy, 0): up by 100 over 1 s, 1 s still, then hidden back at the
    // origin. A banner shown again while visible starts over with the new text.
    void ShowTip(const std::string& txt, bool effect = false, float posx = 0, float posy = 0);
    // Shows `txt` in the green banner: up by 200 over 1 s, 3 s still, then hidden at its rest.
    void ShowGreenTip(const std::string& txt);
    // "baoQian" and the burst restarted.
    void PlayBombDollarsEffect();
    void PlayBombDiamondEffect();
    void PlayDollarsEffect() {}
    void PlayDollarsEffectWithNumber(float /*profit*/) {}

private:
    engine::Sequence quence;
    engine::Sequence greenquence;
};

} // namespace prison
