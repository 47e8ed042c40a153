// The stand-ins' template types and how their properties are read.
#include "engine/StandInTypes.h"

#include <stdexcept>

#include "engine/NavMeshAgent.h"
#include "engine/TemplateProperties.h"
#include "engine/WalkableArea.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "engine/presentation/TextMesh.h"

namespace engine {
namespace {

using nlohmann::json;

// Without the key the component keeps the state it has. A value that is not a boolean throws, as
// the other readers here do; applyProperties runs them under GuardAs with a message that names the
// template, type and node.
void readEnabled(const json& p, Component& c) {
    if (auto it = p.find("enabled"); it != p.end()) c.setEnabled(it->get<bool>());
}

// A layer as a number 0 to 31 or as a layer's name.
int layerFrom(const json& v) {
    if (v.is_string()) {
        // NameToLayer answers an unknown name with a negative number, which must not reach the
        // layer field.
        const int layer = Layers::NameToLayer(v.get<std::string>());
        if (layer < 0) throw std::runtime_error("unknown layer '" + v.get<std::string>() + "'");
        return layer;
    }
    const int layer = v.get<int>();
    if (layer < 0 || layer >= Layers::Count) throw std::runtime_error("layer out of range");
    return layer;
}

// The part that box and sphere colliders have in common. layerOverride is written only when
// "layer" is present, so a collider without the key keeps its current override.
void readCollider(Collider& c, const json& p) {
    ReadProperty(p, "center", c.center);
    ReadProperty(p, "isTrigger", c.isTrigger);
    if (auto it = p.find("layer"); it != p.end()) c.layerOverride = layerFrom(*it);
    readEnabled(p, c);
}

// The match is exact, so "Float" throws just as an unknown word does.
Animator::ParameterType parameterType(const std::string& name) {
    if (name == "bool") return Animator::ParameterType::Bool;
    if (name == "float") return Animator::ParameterType::Float;
    if (name == "int") return Animator::ParameterType::Int;
    throw std::runtime_error("parameter type '" + name + "' is none of bool, float, int");
}

} // namespace

// The name given to each Register call is what a template writes as a component's "type". The
// lambdas run once the whole tree is built and again on each ResetInstance, so they must bear
// being applied repeatedly to the same component.
void RegisterStandInTypes() {
    ComponentTypes::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const json& p, const TemplateContext&) {
        readCollider(c, p);
        ReadProperty(p, "size", c.size);
    });
    ComponentTypes::Register<SphereCollider>("SphereCollider",
                                             [](SphereCollider& c, const json& p, const TemplateContext&) {
                                                 readCollider(c, p);
                                                 ReadProperty(p, "radius", c.radius);
                                             });
    ComponentTypes::Register<NavMeshAgent>("NavMeshAgent", [](NavMeshAgent& a, const json& p, const TemplateContext&) {
        ReadProperty(p, "speed", a.speed);
        ReadProperty(p, "acceleration", a.acceleration);
        ReadProperty(p, "angularSpeed", a.angularSpeed);
        ReadProperty(p, "stoppingDistance", a.stoppingDistance);
        ReadProperty(p, "updateRotation", a.updateRotation);
        ReadProperty(p, "isStopped", a.isStopped);
        // This "enabled" sits among the properties and is applied after the component's own
        // "enabled" from the template node, so it wins when both are given.
        readEnabled(p, a);
    });
    ComponentTypes::Register<WalkableArea>("WalkableArea", [](WalkableArea& w, const json& p, const TemplateContext&) {
        if (auto it = p.find("rects"); it != p.end()) {
            // The rects are gathered aside and handed over only when the whole list is good; a bad
            // entry throws and leaves the area's present rects in place. An empty list is passed
            // on as it is.
            std::vector<WalkableArea::Rect> rects;
            for (const auto& r : *it) {
                if (!r.is_array() || r.size() != 4) throw std::runtime_error("a rect is [minX, minZ, maxX, maxZ]");
                // The order is both minimums, then both maximums: [0, 1, 4, 3] spans x from 0 to 4
                // and z from 1 to 3.
                WalkableArea::Rect rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
                // Equal bounds pass, so [1, 0, 1, 5] is accepted as a rect without width, while
                // [3, 0, 1, 5] throws.
                if (rect.minX > rect.maxX || rect.minZ > rect.maxZ)
                    throw std::runtime_error("a rect's minimum lies above its maximum");
                rects.push_back(rect);
            }
            w.setRects(std::move(rects));
        }
    });
    ComponentTypes::Register<Animator>("Animator", [](Animator& a, const json& p, const TemplateContext&) {
        // An object of name to type, such as {"run": "bool"}. A bad type throws midway: the
        // parameters before it stay declared, and the clips and the rest are not read.
        if (auto it = p.find("parameters"); it != p.end())
            for (const auto& [name, type] : it->items())
                a.DeclareParameter(name, parameterType(type.get<std::string>()));
        if (auto it = p.find("clips"); it != p.end())
            for (const auto& [name, length] : it->items()) a.AddClip(name, length.get<float>());
        ReadProperty(p, "speed", a.speed);
        ReadProperty(p, "applyRootMotion", a.applyRootMotion);
        // Play comes last, when the parameters, clips and speed from the template are already in
        // place.
        if (auto it = p.find("defaultState"); it != p.end()) a.Play(it->get<std::string>());
    });
    ComponentTypes::Register<ParticleSystem>("ParticleSystem",
                                             [](ParticleSystem& s, const json& p, const TemplateContext&) {
                                                 ReadProperty(p, "playOnAwake", s.playOnAwake);
                                             });
    ComponentTypes::Register<SkeletonGraphic>("SkeletonGraphic",
                                              [](SkeletonGraphic& s, const json& p, const TemplateContext&) {
                                                  if (auto it = p.find("animations"); it != p.end()) {
                                                      // The template's list replaces the old one whole, so
                                                      // a reset also removes animations that were added at
                                                      // run time. Without the key the map stays as it is.
                                                      s.animations.clear();
                                                      for (const auto& [name, length] : it->items())
                                                          s.animations[name] = length.get<float>();
                                                  }
                                              });
    ComponentTypes::Register<Renderer>("Renderer", [](Renderer& r, const json& p, const TemplateContext&) {
        // Visibility goes through its setter, while the other properties are plain fields; the
        // texture lands in the renderer's material.
        if (auto it = p.find("visible"); it != p.end()) r.setVisible(it->get<bool>());
        ReadProperty(p, "castShadows", r.castShadows);
        ReadProperty(p, "mainTexture", r.material.mainTexture);
        ReadProperty(p, "skinned", r.skinned);
    });
    ComponentTypes::Register<TextMesh>("TextMesh", [](TextMesh& t, const json& p, const TemplateContext&) {
        ReadProperty(p, "text", t.text);
        ReadProperty(p, "fontSize", t.fontSize);
    });
    ComponentTypes::Register<PlayableDirector>("PlayableDirector",
                                               [](PlayableDirector& d, const json& p, const TemplateContext&) {
                                                   ReadProperty(p, "duration", d.duration);
                                                   ReadProperty(p, "loop", d.loop);
                                               });
    // Each key is read by itself: orthographicSize is stored even when orthographic is false,
    // ready for a later change of projection.
    ComponentTypes::Register<Camera>("Camera", [](Camera& c, const json& p, const TemplateContext&) {
        ReadProperty(p, "fieldOfView", c.fieldOfView);
        ReadProperty(p, "orthographic", c.orthographic);
        ReadProperty(p, "orthographicSize", c.orthographicSize);
        ReadProperty(p, "nearClipPlane", c.nearClipPlane);
        ReadProperty(p, "farClipPlane", c.farClipPlane);
    });
}

} // namespace engine
