// Object templates: JSON trees of named nodes with components, instantiated through a registry of component types.
//
// A template file is resources/<path>.prefab.json and holds one root node:
//
//   {
//     "name": "Car",                      node name (default "GameObject")
//     "tag": "Untagged",                  default "Untagged"
//     "layer": 0,                         default 0; a number 0 to 31 or a name (physics/Layers.h)
//     "active": true,                     default true
//     "transform": {                      local values, all optional
//       "position": [0, 0, 0],
//       "rotation": [0, 90, 0],           Euler degrees (Z, then X, then Y)
//       "scale": [1, 1, 1]
//     },
//     "components": [
//       {"type": "NavMeshAgent", "enabled": true, "properties": {"speed": 3.5}}
//     ],
//     "children": [ { ...a node... } ]
//   }
//
// A node may instead stand for a whole other template: {"name": "row_0", "template": "UI/Row",
// "active": true} makes an instance of "UI/Row" there (named as the node when it has a name); such
// a node has no components or children of its own. References nest up to 8 deep (a loop is cut
// there with a log line).
//
// Every node gets a Transform of its own; "components" names further types registered in
// ComponentTypes. Properties may point at other nodes of the same instance by a path of names
// from the root ("" is the root, "Body/Wheel" a grandchild); TemplateContext resolves them.
#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/JsonRead.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Template;

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    std::shared_ptr<const nlohmann::json> properties; // the "properties" object; null when none
};

struct TemplateNode {
    std::string templateRef; // non-empty: an instance of that template stands here
    bool named = false;      // "name" was given
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation; // Euler degrees
    Vector3 scale = Vector3::one();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// What a property reader may look up while it applies a component's properties.
class TemplateContext {
public:
    TemplateContext(GameObject* root, std::string_view templatePath) : root_(root), path_(templatePath) {}
    GameObject* root() const { return root_; }
    const std::string_view& templatePath() const { return path_; }
    // The node at a path of names from the root ("" is the root); nullptr (and a log line)
    // when there is no such node.
    GameObject* Find(std::string_view nodePath) const;
    template <class T>
    T* FindComponent(std::string_view nodePath) const;

private:
    GameObject* root_;
    std::string_view path_;
};

// Component types by name. Registration is process-wide and survives World::Reset; the
// engine's own types (RectTransform, Image, Text, Button, UiAnimation, and the stand-ins of
// StandInTypes.h) are always known. Other types are registered explicitly, by a function that the
// program calls at start.
class ComponentTypes {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    // Applies a node's "properties" object; may throw (the error is logged with the node).
    using Apply = std::function<void(Component&, const nlohmann::json&, const TemplateContext&)>;

    static void Register(std::string name, Factory factory, Apply apply);
    template <class T>
    static void Register(std::string name,
                         std::function<void(T&, const nlohmann::json&, const TemplateContext&)> apply = {}) {
        Register(
            std::move(name), [] { return std::static_pointer_cast<Component>(Component::Make<T>()); },
            apply ? Apply([apply](Component& c, const nlohmann::json& p, const TemplateContext& ctx) {
                apply(static_cast<T&>(c), p, ctx);
            })
                  : Apply());
    }
    static bool IsRegistered(std::string_view name);

    // For the template loader.
    struct Entry {
        Factory factory;
        Apply apply;
    };
    static const Entry* Lookup(std::string_view name);
};

class Template : public std::enable_shared_from_this<Template> {
public:
    Template(std::string path, TemplateNode root) : path_(std::move(path)), root_(std::move(root)) {}

    // Parses a root node; nullptr with a reason in *error when the tree is malformed (wrong
    // member types, a component without "type"). Unknown component types parse fine and are
    // reported when instantiated.
    static std::shared_ptr<Template> Parse(std::string path, const nlohmann::json& json, std::string* error);
    static std::shared_ptr<Template> ParseText(std::string path, std::string_view text, std::string* error);

    const std::string& path() const { return path_; }
    const TemplateNode& root() const { return root_; }

    // Most objects one instantiation makes, the objects of nested references included (the game's
    // largest, the game scene, makes a few hundred); past it the remaining nodes are left out,
    // with one log line naming the template.
    static constexpr int kMaxObjects = 20000;

    // Builds the tree (inactive while it is built, so Awake sees the applied properties), puts
    // it under parent keeping its local values, then activates the root if the template says
    // so. Unknown component types and failing properties are logged and skipped. References
    // nest at most 8 deep.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Restores an instance made from a template to the template's state: names, tags, layers,
    // local transforms and active flags of its nodes (the root's active flag excepted), the
    // enabled flags and properties of its template components. Children and components added
    // later are left alone; parts destroyed meanwhile are skipped. False when the object was not
    // made from a template.
    static bool ResetInstance(GameObject* instance);

    // The path of the template that made `object` or its nearest ancestor ("" when none).
    static std::string PathOf(const GameObject* object);

private:
    std::string path_;
    TemplateNode root_;
};

template <class T>
T* TemplateContext::FindComponent(std::string_view nodePath) const {
    GameObject* g = Find(nodePath);
    return g ? g->template GetComponent<T>() : nullptr;
}

namespace detail {
void registerBuiltinComponentTypes();
} // namespace detail

} // namespace engine
