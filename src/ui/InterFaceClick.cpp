// The allowance offer from a disabled build button.
#include "ui/InterFaceClick.h"

#include "ui/UIManager.h"

namespace prison {

void InterFaceClick::OnPointerClick(const engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowJailAllowancePanel();
}

} // namespace prison
