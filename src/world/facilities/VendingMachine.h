// A vending machine: a shopping prisoner leaves a money bonus behind, which the player collects with a tap.
#pragma once

#include "engine/Transform.h"
#include "world/facilities/FacilityPlace.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace prison {

// On the pooled "Prefabs/Building/VendingMachine" model (tag "VM" on its collider). Its
// children "WorkPoint", "ps" and "money_up" (a 3D text below it) are found when it is created.
// At most one bonus waits: the pooled effect kBonusEffect, a child of the machine named by
// that path (the task screens look for it by name).
class VendingMachine : public FacilityPlace {
public:
    static constexpr const char* kBonusEffect = "FX/Prefab/CJ/fx_WP_baomeijin_anim";
    static constexpr const char* kGuideTag = "GuideVendingMachine2";

    bool isEffect = false; // a bonus waits
    engine::Ref<engine::Transform> vm_effect;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::GameObject> money_up;

    VendingMachine() { showTime = 3.5f; }
    void Awake() override;
    const Activity& activity() const override;

    // Makes a bonus wait (nothing when one already does): the effect at the machine's x and z
    // at height 4, and the sound "baoQian".
    void CreateEffect();
    // Collects the waiting bonus (nothing without one): pays what all lines earn in 5 to 20
    // whole seconds (without the multiplier), shows it for 1 s and sends vendFetched (22).
    void OnClick();
    void hide_money();
    // Opens the tutorial step "Guide/GuideSafetyLevel1" on the System layer.
    void ShowSafetyLevelGuide();

protected:
    int& visitCounter(Prisoner& p) const override;
    void turnPrisoner(Prisoner& p) override;
    // A bonus follows the shopping after showTime seconds, unless one already waits.
    void onShow() override;
};

} // namespace prison
