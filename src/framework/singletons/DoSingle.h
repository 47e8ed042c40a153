// Plain singleton with an Init that its owner calls after the first Inse().
#pragma once

#include "engine/WorldLocal.h"

namespace prison {

template <class T>
class DoSingle {
public:
    virtual ~DoSingle() = default;
    // Made on the first read (Init is not called); a fresh world starts without the old one.
    static T* Inse() { return &inse.get(); }
    virtual void Init() {}

protected:
    static inline engine::WorldLocal<T> inse;
};

} // namespace prison
