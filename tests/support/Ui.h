// Scripted-player helpers: press a button by its object name, read a text.
#pragma once

#include <string>
#include <string_view>

namespace prison::testing {

// Clicks the first active object of that name that carries a button; false when there is none
// or the button is not interactable.
bool pressButton(std::string_view objectName);
// The text of the first active object of that name with a text widget ("" when none).
std::string readText(std::string_view objectName);

} // namespace prison::testing
