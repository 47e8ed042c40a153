// Base of the main-mode panels that take a tab number when they are opened.
#pragma once

#include "engine/Component.h"

namespace prison {

// The UI manager calls OnShowMe after placing the panel; OnHideMe is the panels' own call.
class BasePanel : public engine::Component {
public:
    virtual void OnShowMe(int /*tabId*/) {}
    virtual void OnHideMe() {}
};

} // namespace prison
