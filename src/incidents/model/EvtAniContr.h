// An incident point's model switcher: one model per incident type and five props for each.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace prison {

// Found on the point's object at creation: children "model<t>" (an animator with the integer
// "Evt" below them) are array[t], children "prop<t>_<k>" (k 0..4) are the prop set of type t.
// Types the point does not host have no model.
class EvtAniContr : public engine::Component {
public:
    std::array<engine::Ref<engine::GameObject>, 9> array{}; // index 0 unused
    std::array<std::vector<engine::Ref<engine::GameObject>>, 9> idobj{}; // id1obj..id8obj
    int curId = 0;
    engine::Ref<engine::GameObject> curModel;

    void Awake() override;
    // Logs the point's name; a type other than 0 becomes the shown model; then Ani(id).
    void SetAni(int id);
    // id != 0: one prop of the type drawn from 0..4 shown, the model's "Evt" = id. 0: the type's
    // props and the model hidden.
    void Ani(int id);
};

} // namespace prison
