// The prison-centre panel: line building, security level and statistics tabs.
#pragma once

#include "ui/BasePanel.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace prison {

// `fa_tab` carries the line-building list, whose rows lie under its child "Content_cell"; the
// security page's upgrade button is "btn_sjanquan".
class JailCenter : public BasePanel {
public:
    engine::Ref<engine::GameObject> fa_tab;
    engine::Ref<engine::GameObject> ja_tab;
    engine::Ref<engine::GameObject> da_tab;
};

} // namespace prison
