// Binds a panel's widget fields to the children of its template by name, in one place.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

// Usage, in the panel's Awake:
//   Binder bind(this, "ReConnectPanel");
//   bind.Required("btn", "retry_btn", btn).Optional("tips", "tips", tips);
//   if (!bind.ok()) return;
// A child is found depth-first by name under the panel's object (inactive ones too; the panel's
// own object counts). A required field that is missing, or whose child lacks the component, is
// logged as an error naming the template path, the panel and the field, and ok() turns false;
// an optional one is left empty without a word.
class Binder {
public:
    Binder(const Component* panel, std::string panelName);

    template <class T>
    Binder& Required(const char* field, std::string_view childName, Ref<T>& out) {
        return bind(field, childName, out, true);
    }
    template <class T>
    Binder& Optional(const char* field, std::string_view childName, Ref<T>& out) {
        return bind(field, childName, out, false);
    }
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // Depth-first by name, `root` first; nullptr when none.
    static GameObject* FindChild(GameObject* root, std::string_view name);

private:
    template <class T>
    Binder& bind(const char* field, std::string_view childName, Ref<T>& out, bool required) {
        GameObject* g = FindChild(root_, childName);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(g);
        } else {
            out = Ref<T>(g ? g->template GetComponent<T>() : nullptr);
        }
        if (required && !out) fail(field, childName, g != nullptr);
        return *this;
    }
    void fail(const char* field, std::string_view childName, bool childFound);

    GameObject* root_;
    std::string panel_;
    std::vector<std::string> errors_;
};

} // namespace engine
