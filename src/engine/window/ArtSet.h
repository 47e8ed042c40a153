// The drawn art: which picture (an SVG file of resources/Art/) serves a sprite or model name, and how.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine::window {

// How a world object's art lies on the ground: floors under furniture under characters under
// effects, whatever their distance to the camera.
enum class ArtLayer { Floor = 0, Furniture = 1, Character = 2, Effect = 3 };

struct ArtEntry {
    std::string file; // path under the resources root ("Art/world/bunk_bed.svg"); "" draws nothing
    // The footprint in metres (local x, local z) of a model without a collider; 0 = 1 m.
    Vector2 size{0, 0};
    ArtLayer layer = ArtLayer::Furniture;
    // For frames (panel backgrounds, buttons, bars): the border, in the picture's own units, that
    // keeps its size while the middle stretches to the rectangle (0: the whole picture stretches).
    float slice = 0;
    // For a particle effect: shown this many seconds after each play (a puff, a sparkle); 0 shows
    // it for as long as it plays (a boost).
    float seconds = 0;
    // A picture of one flat colour (a mask): the rectangle is filled with it, which is many times
    // faster than copying a screen-sized picture. Alpha 0: not flat.
    Color fill{0, 0, 0, 0};
};

// The table is resources/Art/art.json:
//   {"art": [{"file": "Art/ui/close.svg", "names": ["close_en", "close_ch", ...],
//             "size": [w, d], "layer": "floor" | "furniture" | "character" | "effect",
//             "slice": border, "seconds": shown, "fill": [r, g, b, a]}, ...],
//    "hidden": ["name", ...], "withoutArt": {"name": "why", ...}}
// A name is a sprite name ("GateIcon"), a material's texture ("textures/JY_qiufan_01"), an area
// tag ("CellTag") or a model path: the template's path and the node's path inside it
// ("Prefabs/Building/Cell/CellArea"), or, for a scene object made by no template, its path in the
// scene ("RestaurantMgr/Seat_1/Model"). A '*' in a name stands for any run of characters.
// "hidden" names are things that are drawn by another object (a character's body by its model)
// or not at all (trigger volumes). Exact names win over patterns, and a longer pattern over a
// shorter one; among patterns of one length the first in the file wins. "withoutArt" names the
// things knowingly left as placeholders for now (a new screen's sprites before their drawings),
// each with its reason; the art tests accept those and no others.
class ArtSet {
public:
    // The set of the current world, read from <resources root>/Art/art.json on first use after
    // each world reset; a missing or broken table logs one line and gives an empty set.
    static const ArtSet& Current();

    // Reads a table; false (and why in *error) when it cannot be read. Replaces what was held.
    bool Load(const std::string& path, std::string* error);

    // The entry for a name: nullptr when there is no art (draw a placeholder); an entry with an
    // empty file for a hidden name.
    const ArtEntry* Find(std::string_view name) const;
    // Every picture file of the set, once each, in table order.
    std::vector<std::string> Files() const;
    const std::map<std::string, std::string>& withoutArt() const { return withoutArt_; }
    // A number of its own for every set made, so that caches notice a new world's set.
    unsigned serial() const { return serial_; }

    ArtSet();

private:
    struct Name {
        std::string pattern;
        size_t entry;
    };
    std::vector<ArtEntry> entries_; // entry 0 is the hidden one
    std::vector<Name> exact_;       // sorted by pattern
    std::vector<Name> patterns_;
    std::map<std::string, std::string> withoutArt_;
    unsigned serial_;
};

// True when `name` matches `pattern`, where '*' stands for any run of characters.
bool MatchesPattern(std::string_view pattern, std::string_view name);

} // namespace engine::window
