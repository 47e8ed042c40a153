// Button presses and text reads by object name.
#include "support/Ui.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace prison::testing {

// Looks an object up by name on each call and uses the widget on it. A missing object or widget
// gives false or an empty string, not a test failure, so callers check the result.
bool pressButton(std::string_view objectName) {
    auto* object = engine::GameObject::Find(objectName);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
}

std::string readText(std::string_view objectName) {
    auto* object = engine::GameObject::Find(objectName);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

} // namespace prison::testing
