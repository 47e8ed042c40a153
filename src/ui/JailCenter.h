// The prison-centre panel: line building, security level and statistics tabs.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace prison {

// `fa_tab` carries the line-building list, whose rows lie under its child "Content_cell"; the
// security page's upgrade button is "btn_sjanquan".
class JailCenter : public engine::Component {
public:
    engine::GameObject* fa_tab = nullptr;
    engine::GameObject* ja_tab = nullptr;
    engine::GameObject* da_tab = nullptr;
};

} // namespace prison
