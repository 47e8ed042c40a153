// Depth-first child search and UI helpers.
#include "framework/text/ProjectTools.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace prison {

// Finds scene nodes by name through recursion and wires texts and buttons, doing nothing when the
// given widget is null. The search tests a node before its children and stops at the first hit.
engine::Transform* ProjectTools::FindChildByName(engine::Transform* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->gameObject()->name() == name) return node;
    for (engine::GameObject* child : node->gameObject()->children()) {
        // A child waiting for destruction is skipped with its whole subtree; the starting node is
        // not tested for this.
        if (child->isDestroyPending()) continue;
        if (auto* found = FindChildByName(child->transform(), name)) return found;
    }
    return nullptr;
}

void ProjectTools::Do(engine::Text* text, std::string content) {
    if (text) text->setText(std::move(content));
}

void ProjectTools::DoU(engine::Button* button, std::function<void()> listener) {
    if (button) button->AddListener(std::move(listener));
}

void ProjectTools::DoA(engine::Button* button, std::function<void()> action) {
    if (button) button->AddListener([action = std::move(action)] { action(); });
}

} // namespace prison
