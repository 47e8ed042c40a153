// A tap on a greyed-out purchase button that leads to the allowance offer.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace prison {

// On a purchase button beside its Button. A tap while the button is not interactable (greyed
// out: the wallet is short of the price) opens the allowance offer "Guide/GuideJailAllowance"
// (UIManager.ShowJailAllowancePanel), when `interactable` is true (set per button in the
// template). A tap on an active button does nothing here. Rows may also switch the component off.
class InterFaceClick : public engine::Component, public engine::IPointerClickHandler {
public:
    bool interactable = true;

    void OnPointerClick(const engine::PointerEventData& e) override;
    // Whether a tap now opens the offer.
    bool OpensOffer() const;
};

} // namespace prison
