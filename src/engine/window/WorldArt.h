// Which art a world object is drawn with: found once per object by its names, and kept.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace engine::window {

struct ArtEntry;
class ArtSet;

class WorldArt {
public:
    // The entry of the current world's art set for the object, by the first of its names that
    // has one: its renderer's texture, its model path, its tag; nullptr when none has (draw a
    // placeholder). A changed texture (a prisoner changing clothes) is noticed.
    const ArtEntry* Find(const GameObject& object);

    // The template's path and the node's path inside the template instance it belongs to
    // ("Prefabs/Building/Cell/CellArea"; the instance's root is the template's path alone), or
    // the object's path from its scene root when no template made it ("RestaurantMgr/Seat_1").
    static std::string ModelPath(const GameObject& object);
    // The lookup Find makes, by names alone: texture ("" none), model path, tag ("Untagged" none).
    static const ArtEntry* Resolve(const ArtSet& set, const std::string& texture, const std::string& modelPath,
                                   const std::string& tag);

private:
    struct Known {
        std::string texture;
        const ArtEntry* entry = nullptr;
    };
    std::unordered_map<uint64_t, Known> known_; // by instance id
    unsigned serial_ = 0;
};

} // namespace engine::window
