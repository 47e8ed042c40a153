// Naming world objects for the art table.
#include "engine/window/WorldArt.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/presentation/Renderer.h"
#include "engine/window/ArtSet.h"

namespace engine::window {

// Picks the art entry for a world object from its texture, model path or tag, and remembers the
// answer by instance id. Find consults that memory first and calls ModelPath and Resolve only for
// an unknown object or a changed texture. ModelPath climbs the parents, putting each name in
// front, until it reaches the template instance's root or the scene root.
std::string WorldArt::ModelPath(const GameObject& object) {
    const std::string tpl = Template::PathOf(&object);
    std::string path;
    for (const GameObject* g = &object; g; g = g->parent()) {
        // The instance's root: its parent belongs to no template or to another one.
        if (!tpl.empty() && (!g->parent() || Template::PathOf(g->parent()) != tpl))
            return path.empty() ? tpl : tpl + "/" + path;
        path = path.empty() ? g->name() : g->name() + "/" + path;
    }
    return path;
}

const ArtEntry* WorldArt::Find(const GameObject& object) {
    const ArtSet& set = ArtSet::Current();
    // The kept pointers came from the previous set, so a new serial discards them all. The size
    // limit sheds ids of vanished objects: with 500 objects, the table is cleared above 3024
    // entries.
    if (set.serial() != serial_ || known_.size() > 4 * World::Get().objects().size() + 1024) {
        known_.clear();
        serial_ = set.serial();
    }
    const Renderer* renderer = object.GetComponent<Renderer>();
    static const std::string none;
    const std::string& texture = renderer ? renderer->material.mainTexture : none;
    auto it = known_.find(object.instanceId());
    if (it != known_.end() && it->second.texture == texture) return it->second.entry;
    const ArtEntry* entry = Resolve(set, texture, ModelPath(object), object.tag());
    known_[object.instanceId()] = {texture, entry};
    return entry;
}

const ArtEntry* WorldArt::Resolve(const ArtSet& set, const std::string& texture, const std::string& modelPath,
                                  const std::string& tag) {
    const ArtEntry* entry = texture.empty() ? nullptr : set.Find(texture);
    if (!entry) entry = set.Find(modelPath);
    if (!entry && tag != "Untagged") entry = set.Find(tag);
    return entry;
}

} // namespace engine::window
