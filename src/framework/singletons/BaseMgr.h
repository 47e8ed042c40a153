// Service base: a plain object created on first use that lives as long as its world.
#pragma once

#include "engine/WorldLocal.h"

namespace prison {

template <class T>
class BaseMgr {
public:
    static T* getInstance() { return &instance.get(); }

protected:
    BaseMgr() = default;
    ~BaseMgr() = default;
    // Made on the first getInstance(); a fresh world starts without the old one.
    static inline engine::WorldLocal<T> instance;
};

} // namespace prison
