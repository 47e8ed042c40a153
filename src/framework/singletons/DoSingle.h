// Plain singleton with an Init that its owner calls after the first Inse().
#pragma once

#include <memory>

#include "engine/World.h"

namespace prison {

template <class T>
class DoSingle {
public:
    virtual ~DoSingle() = default;
    static T* Inse() {
        if (!inse) {
            inse = std::make_unique<T>();
            engine::World::OnReset([] { inse.reset(); });
        }
        return inse.get();
    }
    virtual void Init() {}

protected:
    static inline std::unique_ptr<T> inse;
};

} // namespace prison
