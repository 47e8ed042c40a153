// Service base: a plain object created on first use that lives for the process.
#pragma once

#include <memory>

#include "engine/World.h"

namespace prison {

template <class T>
class BaseMgr {
public:
    static T* getInstance() {
        if (!instance) {
            instance = std::make_unique<T>();
            // A fresh world (tests) starts without the old instance.
            engine::World::OnReset([] { instance.reset(); });
        }
        return instance.get();
    }

protected:
    BaseMgr() = default;
    ~BaseMgr() = default;
    static inline std::unique_ptr<T> instance;
};

} // namespace prison
