// Widget binding by child name, with loud failures.
#include "engine/ui/Binder.h"

#include "engine/Log.h"
#include "engine/Template.h"

namespace engine {

// Finds a panel's widgets by child name and turns each failed required lookup into a logged
// message that is also kept, which is what ok() tests; with a null panel the root is null and no
// name is found.
Binder::Binder(const Component* panel, std::string panelName)
    : root_(panel ? panel->gameObject() : nullptr), panel_(std::move(panelName)) {}

GameObject* Binder::FindChild(GameObject* root, std::string_view name) {
    // A node being destroyed hides its subtree too, so a live node of the same name further on is
    // found instead.
    if (!root || root->isDestroyPending()) return nullptr;
    if (root->name() == name) return root;
    for (GameObject* child : root->children())
        if (GameObject* found = FindChild(child, name)) return found;
    return nullptr;
}

void Binder::fail(const char* field, std::string_view childName, bool childFound) {
    std::string path = Template::PathOf(root_);
    if (path.empty()) path = "(no template)";
    std::string message = "template '" + path + "': " + panel_ + "." + field + " needs the child '" +
                          std::string(childName) + "'" +
                          (childFound ? ", which lacks the widget" : ", which is missing");
    Debug::LogError(message);
    errors_.push_back(std::move(message));
}

} // namespace engine
