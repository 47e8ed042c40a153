// Template parsing, instantiation, reset of reused instances, and the component type registry.
#include "engine/Template.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/GameObject.h"
#include "engine/JsonRead.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/Layers.h"

namespace engine {
namespace {

using nlohmann::json;

// A function-local static exists from its first use, whatever order static initializers run in.
// Instances keep pointers to the entries, which is sound because std::map does not move its
// elements when others are inserted.
std::map<std::string, ComponentTypes::Entry, std::less<>>& registry() {
    static std::map<std::string, ComponentTypes::Entry, std::less<>> types;
    return types;
}

void ensureBuiltins() {
    static bool done = false;
    if (done) return;
    // The flag is set before the call, so a Lookup made during the registration does not start it
    // again.
    done = true;
    detail::registerBuiltinComponentTypes();
}

// ---- parsing ----

bool readVector(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    const auto x = JsonFloat<float>(j[0]), y = JsonFloat<float>(j[1]), z = JsonFloat<float>(j[2]);
    if (!x || !y || !z) return false;
    // The output is written only after all three numbers have converted; a failed read leaves the
    // caller's vector untouched.
    out = {*x, *y, *z};
    return true;
}

// Takes the tree apart: each component's properties are moved out of it, not copied.
bool parseNode(json& j, TemplateNode& node, const std::string& where, std::string* error) {
    // Stores the message, when the caller wants one, and returns false so that a check can fail in
    // one statement. The path in it is that of the parent node.
    auto fail = [&](const std::string& what) {
        if (error) *error = where + ": " + what;
        return false;
    };
    if (!j.is_object()) return fail("a node must be an object");
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return fail("\"name\" must be a string");
        node.name = it->get<std::string>();
        node.named = true;
    }
    // The path handed to the children: under a root "Door", an error in child "Knob" starts with
    // "/Door", and one in a child of "Knob" with "/Door/Knob".
    const std::string here = where + "/" + node.name;
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) return fail("\"template\" must be a resource path");
        if (j.contains("components") || j.contains("children"))
            return fail("a template reference has no components or children of its own");
        node.templateRef = it->get<std::string>();
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) return fail("\"tag\" must be a string");
        node.tag = it->get<std::string>();
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            node.layer = Layers::NameToLayer(it->get<std::string>());
            if (node.layer < 0) return fail("unknown layer '" + it->get<std::string>() + "'");
        } else if (const auto layer = JsonInteger<int>(*it); layer && *layer >= 0 && *layer < Layers::Count) {
            node.layer = *layer;
        } else {
            return fail("\"layer\" must be a layer's name or a number from 0 to 31");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) return fail("\"active\" must be true or false");
        node.active = it->get<bool>();
    }
    if (auto it = j.find("transform"); it != j.end()) {
        if (!it->is_object()) return fail("\"transform\" must be an object");
        struct {
            const char* key;
            Vector3* out;
        } parts[] = {{"position", &node.position}, {"rotation", &node.rotation}, {"scale", &node.scale}};
        // Each key is optional; a missing one leaves the node's default for that part.
        for (auto& p : parts)
            if (auto v = it->find(p.key); v != it->end() && !readVector(*v, *p.out))
                return fail(std::string("transform \"") + p.key + "\" must be three numbers");
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) return fail("\"components\" must be an array");
        for (auto& c : *it) {
            if (!c.is_object()) return fail("a component must be an object");
            auto type = c.find("type");
            if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
                return fail("a component needs a \"type\" name");
            TemplateComponent tc;
            tc.type = type->get<std::string>();
            if (auto e = c.find("enabled"); e != c.end()) {
                if (!e->is_boolean()) return fail("component \"enabled\" must be true or false");
                tc.enabled = e->get<bool>();
            }
            if (auto p = c.find("properties"); p != c.end()) {
                if (!p->is_object()) return fail("component \"properties\" must be an object");
                // An empty object is not stored, so the pointer stays null and applyProperties has
                // nothing to do. The shared const object serves all instances of the template.
                if (!p->empty()) tc.properties = std::make_shared<const json>(std::move(*p));
            }
            node.components.push_back(std::move(tc));
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) return fail("\"children\" must be an array");
        for (auto& c : *it) {
            TemplateNode child;
            if (!parseNode(c, child, here, error)) return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

// ---- instances ----

// Remembers, on an instance's root, which template made it and which parts are the template's.
class TemplateInstance final : public Component {
public:
    // What one template node became in this instance. The node pointer leads into the tree owned
    // by source, so source must live as long as the parts do.
    struct Part {
        Ref<GameObject> object;
        const TemplateNode* node;
        Quaternion rotation;                    // the node's Euler angles, worked out once
        std::vector<Ref<Component>> components; // one per template component; empty if skipped
        // Runs parallel to components and to the node's own component list; null where the type
        // was unknown.
        std::vector<const ComponentTypes::Entry*> types;
    };
    std::shared_ptr<const Template> source;
    std::vector<Part> parts; // pre-order, the root first
};

void applyNodeState(GameObject* g, const TemplateNode& node, const Quaternion& rotation) {
    // The setters for name and tag are called only on a difference; layer and transform are
    // written each time.
    if (g->name() != node.name) g->setName(node.name);
    if (g->tag() != node.tag) g->setTag(node.tag);
    g->layer = node.layer;
    Transform* t = g->transform();
    t->setLocalPosition(node.position);
    t->setLocalRotation(rotation);
    t->setLocalScale(node.scale);
}

void applyProperties(const Template& tpl, const TemplateNode& node, const TemplateComponent& tc,
                     const ComponentTypes::Entry* entry, Component& c, const TemplateContext& ctx) {
    // An unknown type, a type without an apply function and a component without properties all end
    // here, without a message.
    if (!entry || !entry->apply || !tc.properties) return;
    GuardAs(
        [&] { return "template '" + tpl.path() + "': properties of " + tc.type + " on '" + node.name + "' are wrong"; },
        [&] { entry->apply(c, *tc.properties, ctx); });
}

// How many template references are being followed right now. Zero marks the outermost Instantiate,
// which resets the budget.
int& referenceDepth() {
    static int depth = 0;
    return depth;
}

// Objects made by the outermost instantiation under way, nested references included: the depth
// of references is bounded, and this bounds their breadth (a template naming itself k times).
struct Budget {
    int made = 0;
    bool refused = false;
    std::string outermost;
};

Budget& budget() {
    static Budget b;
    return b;
}

// Makes the node's object and components, records them in the marker, then does the same for the
// children, parent before child. root is null only for the first node of an instantiation, which
// sets it. Properties are not applied here; applyAll does that afterwards.
void build(const Template& tpl, const TemplateNode& node, GameObject* parent, TemplateInstance* marker,
           GameObject*& root) {
    // The first node is exempt, so Instantiate can count on having a root. A referenced template's
    // root was already checked when its reference was reached.
    if (root && budget().made >= Template::kMaxObjects) {
        // The flag keeps this to one message per outermost instantiation, however many nodes are
        // then left out.
        if (!budget().refused)
            Debug::LogError("template '" + budget().outermost + "': one instantiation would make more than " +
                            std::to_string(Template::kMaxObjects) + " objects; the rest are left out");
        budget().refused = true;
        return;
    }
    if (!node.templateRef.empty() && root) {
        // A template that contains itself once is followed eight times, which gives nine nested
        // instances, before this stops it.
        if (referenceDepth() >= 8) {
            Debug::LogError("template '" + tpl.path() + "': references nest too deep at '" + node.templateRef + "'");
            return;
        }
        auto ref = Resources::LoadTemplate(node.templateRef); // logs a missing path
        if (!ref) return;
        ++referenceDepth();
        // The nested instance gets a marker of its own and is not entered in this one's parts, so
        // resetting the outer instance does not touch it.
        GameObject* g = ref->Instantiate(parent);
        --referenceDepth();
        if (!g) return;
        // The referenced template's root keeps its own name unless the reference wrote one. The
        // reference can only switch the object off: an inactive root in the referenced template
        // stays inactive.
        if (node.named) g->setName(node.name);
        if (!node.active) g->SetActive(false);
        return;
    }
    GameObject* g = GameObject::Create(node.name, parent);
    ++budget().made;
    if (!root) {
        root = g;
        g->SetActive(false); // no Awake until the whole tree has its properties
    } else {
        g->SetActive(node.active);
    }
    TemplateInstance::Part part{Ref<GameObject>(g), &node, Quaternion::Euler(node.rotation), {}, {}};
    applyNodeState(g, node, part.rotation);
    for (const auto& tc : node.components) {
        const ComponentTypes::Entry* entry = ComponentTypes::Lookup(tc.type);
        std::shared_ptr<Component> c = entry && entry->factory ? entry->factory() : nullptr;
        // Each template component pushes one entry here and one into components, even when it
        // could not be made, so that one index fits all three lists.
        part.types.push_back(entry);
        if (!c) {
            Debug::LogWarning("template '" + tpl.path() + "': unknown component type '" + tc.type + "' on '" +
                              node.name + "'");
            part.components.emplace_back();
            continue;
        }
        // The enabled state is set before attaching, so the object never holds the component in
        // the wrong state.
        c->setEnabled(tc.enabled);
        part.components.emplace_back(g->AddComponentShared(std::move(c)));
    }
    marker->parts.push_back(std::move(part));
    for (const auto& child : node.children) build(tpl, child, g, marker, root);
}

// Runs when the whole tree stands, so a property may look up, through the context, a node that
// comes later than its own. Components destroyed since then are skipped.
void applyAll(const Template& tpl, TemplateInstance& marker, GameObject* root) {
    const TemplateContext ctx(root, tpl.path());
    for (auto& part : marker.parts) {
        for (size_t i = 0; i < part.components.size() && i < part.node->components.size(); ++i)
            if (Component* c = part.components[i].get())
                applyProperties(tpl, *part.node, part.node->components[i], part.types[i], *c, ctx);
    }
}

} // namespace

// ---- registry ----

void ComponentTypes::Register(std::string name, Factory factory, Apply apply) {
    // Registering a name again overwrites the entry in place; instances that already point to it
    // use the new functions from then on.
    registry()[std::move(name)] = Entry{std::move(factory), std::move(apply)};
}

bool ComponentTypes::IsRegistered(std::string_view name) { return Lookup(name) != nullptr; }

const ComponentTypes::Entry* ComponentTypes::Lookup(std::string_view name) {
    ensureBuiltins();
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

// As in the readers below, a missing key leaves the output alone and a value of the wrong form
// throws. The output changes only when both numbers are good.
void ReadProperty(const nlohmann::json& props, const char* key, Vector2& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    const auto x = it->is_array() && it->size() == 2 ? JsonFloat<float>((*it)[0]) : std::nullopt;
    const auto y = it->is_array() && it->size() == 2 ? JsonFloat<float>((*it)[1]) : std::nullopt;
    if (!x || !y) throw std::runtime_error(std::string(key) + " must be two numbers");
    out = {*x, *y};
}

void ReadProperty(const nlohmann::json& props, const char* key, Vector3& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (!readVector(*it, out)) throw std::runtime_error(std::string(key) + " must be three numbers");
}

void ReadProperty(const nlohmann::json& props, const char* key, Color& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_string()) {
        const std::string hex = it->get<std::string>();
        if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
            throw std::runtime_error(std::string(key) + " must be \"#rrggbb\" or \"#rrggbbaa\"");
        float parts[4] = {1, 1, 1, 1};
        // Takes two hex digits at a time from index 1. "#ff8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0, and alpha keeps its preset 1; nine characters give a fourth round for
        // alpha.
        for (size_t i = 0; i * 2 + 1 < hex.size(); ++i)
            parts[i] = static_cast<float>(std::stoi(hex.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
        out = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
        throw std::runtime_error(std::string(key) + " must be [r, g, b] or [r, g, b, a]");
    // Array values are taken as they stand, without the division by 255.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
           it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

void ReadTemplate(const nlohmann::json& props, const char* key, std::shared_ptr<const Template>& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    // An explicit null clears the reference, unlike a missing key, which keeps it.
    if (it->is_null()) {
        out.reset();
        return;
    }
    const std::string path = it->get<std::string>();
    // The output is overwritten before the check, so a failed load leaves it null when the
    // exception is thrown.
    out = Resources::LoadTemplate(path);
    if (!out) throw std::runtime_error(std::string(key) + ": no template '" + path + "'");
}

GameObject* TemplateContext::Find(std::string_view nodePath) const {
    if (!root_) return nullptr;
    if (nodePath.empty()) return root_;
    Transform* t = root_->transform()->Find(nodePath);
    if (!t) {
        Debug::LogError("template '" + std::string(path_) + "': no node '" + std::string(nodePath) + "'");
        return nullptr;
    }
    return t->gameObject();
}

// ---- templates ----

namespace {
// The template of a parsed tree; the tree's "properties" objects are moved out of it.
std::shared_ptr<Template> fromTree(std::string path, json& tree, std::string* error) {
    TemplateNode root;
    if (!parseNode(tree, root, "", error)) return nullptr;
    return std::make_shared<Template>(std::move(path), std::move(root));
}
} // namespace

std::shared_ptr<Template> Template::Parse(std::string path, const nlohmann::json& json, std::string* error) {
    // The parser moves the properties out of the tree it reads, so the caller's const value has to
    // be copied first.
    nlohmann::json tree = json;
    return fromTree(std::move(path), tree, error);
}

std::shared_ptr<Template> Template::ParseText(std::string path, std::string_view text, std::string* error) {
    std::string why;
    std::optional<json> j = ParseJson(text, &why); // a deep tree would overflow the node walk
    if (!j) {
        if (error) *error = "not valid JSON (" + why + ")";
        return nullptr;
    }
    return fromTree(std::move(path), *j, error);
}

// The order matters: the tree is built under an inactive root, the marker is attached, the
// properties are applied, the parent is set, and only then does the root take its own active
// state. Activating earlier would wake components that lack their properties.
GameObject* Template::Instantiate(GameObject* parent) const {
    GameObject* root = nullptr;
    auto markerOwner = Component::Make<TemplateInstance>();
    TemplateInstance* marker = markerOwner.get();
    // Keeps the template, and with it the nodes the parts point to, alive as long as the marker.
    // It requires that a shared_ptr owns the template.
    marker->source = shared_from_this();
    // Nested references count against the budget of the outermost call, so only that call starts a
    // new one.
    if (referenceDepth() == 0) budget() = Budget{0, false, path()};
    build(*this, root_, nullptr, marker, root);
    root->AddComponentShared(std::move(markerOwner));
    applyAll(*this, *marker, root);
    if (parent) root->SetParent(parent, false);
    root->SetActive(root_.active);
    return root;
}

std::string Template::PathOf(const GameObject* object) {
    // Walks upwards, so the nearest instance root decides: an object inside a nested reference
    // reports the referenced template's path. Null, or an object from no template, gives an empty
    // string.
    for (const GameObject* g = object; g; g = g->parent())
        if (auto* marker = g->GetComponent<TemplateInstance>(); marker && marker->source) return marker->source->path();
    return {};
}

// Works only on an instance's root, which carries the marker; a null or another object returns
// false unchanged. Children and components added later are left as they are.
bool Template::ResetInstance(GameObject* instance) {
    if (!instance) return false;
    auto* marker = instance->GetComponent<TemplateInstance>();
    if (!marker || !marker->source) return false;
    const Template& tpl = *marker->source;
    for (auto& part : marker->parts) {
        GameObject* g = part.object.get();
        // A part destroyed since the instantiation is skipped, not made again.
        if (!g) continue;
        applyNodeState(g, *part.node, part.rotation);
        // The root's active state is left to the caller; only the parts below it return to the
        // template's.
        if (g != instance) g->SetActive(part.node->active);
        for (size_t i = 0; i < part.components.size(); ++i)
            if (Component* c = part.components[i].get()) c->setEnabled(part.node->components[i].enabled);
    }
    // Properties come after the enabled flags, as in a fresh instance, so an "enabled" among them
    // wins again. Fields whose keys the template lacks keep their current values.
    applyAll(tpl, *marker, instance);
    return true;
}

} // namespace engine
