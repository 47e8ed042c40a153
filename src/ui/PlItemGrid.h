// A row of the jail centre's line-building list.
#pragma once

#include "engine/Component.h"

namespace prison {

// Carries the economy line number (0..10) of its line; its build button is the child "btn_jz".
class PlItemGrid : public engine::Component {
public:
    int lineNo = 0;
};

} // namespace prison
