// Button clicks.
#include "engine/ui/Button.h"

#include "engine/detail/Lifecycle.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    const auto listeners = onClick_; // a listener may rewire the button
    for (const auto& l : listeners) detail::callGuarded(this, "click", l);
    return true;
}

} // namespace engine
