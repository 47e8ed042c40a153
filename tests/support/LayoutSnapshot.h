// What the UI layout pass leaves behind, bit for bit: every canvas's draw list and every rectangle's
// geometry and placement, to compare the frame's layout with a full pass.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// One line per draw entry and per rectangle, floats as their bits.
inline std::vector<std::string> LayoutSnapshot() {
    std::vector<std::string> out;
    auto bits = [](const void* p, size_t n) {
        std::string s;
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) s += "0123456789abcdef"[b[i] >> 4], s += "0123456789abcdef"[b[i] & 15];
        return s;
    };
    for (Canvas* c : Canvas::Ordered())
        for (const auto& e : c->drawList())
            out.push_back(c->gameObject()->name() + " draws " + e.graphic->gameObject()->name() + " " +
                          bits(&e.rect, sizeof e.rect) + (e.blocked ? " blocked" : ""));
    for (const auto& o : World::Get().objects()) {
        const RectTransform* r = RectTransform::Of(o.get());
        if (!r) continue;
        const Vector2 v[] = {r->anchorMin(), r->anchorMax(),   r->pivot(),       r->anchoredPosition(),
                             r->sizeDelta(), r->screenPivot(), r->screenScale(), r->placedSize()};
        out.push_back(o->name() + " " + bits(v, sizeof v) + " " + bits(&r->screenRect(), sizeof(Rect)));
    }
    return out;
}

} // namespace engine::testing
