// The allowance offer from a greyed-out purchase button.
#include "ui/InterFaceClick.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"

namespace prison {

// Opens the allowance panel on a tap only while this component is active with its own flag on, and
// the Button beside it is either absent or not interactable.
bool InterFaceClick::OpensOffer() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    const engine::Button* button = gameObject()->GetComponent<engine::Button>();
    return !button || !button->interactable;
}

void InterFaceClick::OnPointerClick(const engine::PointerEventData&) {
    if (!OpensOffer()) return;
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowJailAllowancePanel();
}

} // namespace prison
