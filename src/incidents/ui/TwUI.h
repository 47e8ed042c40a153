// The incident mode's panel table: each panel kind with its template's name under "Prefabs/MoveUI/".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "incidents/ui/UITw.h"

namespace prison {

struct Uidata {
    UITw tw = UITw::CamMove;
    std::string path; // the template's name under "Prefabs/MoveUI/"
};

// Built once by its constructor, in the order 0, 1, 2, 3, 5, 4, 6 ... 12, 14, 15, 16; IconCell
// (13) has no entry.
class TwUI {
public:
    std::vector<Uidata> uiLst;

    TwUI();
    // The template name of a kind, "" for a kind without an entry.
    std::string PathOf(UITw tw) const;

    // The one table, kept by the special-character manager as SqpathManager.tw; made on the
    // first use when the manager does not hold one yet.
    static std::shared_ptr<TwUI> Shared();
};

// The member name of a kind ("AtkPanel"); "" for a value outside the enumeration.
const char* UITwName(UITw tw);
// The kind whose member name is `name`; false when no member has that name.
bool UITwFromName(const std::string& name, UITw& out);

} // namespace prison
