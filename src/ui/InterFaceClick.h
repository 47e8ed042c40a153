// A tap on a disabled build button that leads to the allowance offer.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

namespace prison {

// On a purchase button beside its Button; while enabled, a tap on the button (interactable or
// not) opens the allowance offer "Guide/GuideJailAllowance" (UIManager.ShowJailAllowancePanel).
// The rows enable it only while the wallet is short of the price.
class InterFaceClick : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData& e) override;
};

} // namespace prison
