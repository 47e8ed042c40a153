// Components that want to hear that their object was taken from or returned to a pool.
#pragma once

#include "engine/Component.h"

namespace prison {

class RecyclableObject : public engine::Component {
public:
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

} // namespace prison
