// The incident mode's save service: its state lives under the save store's own keys, so set-up has nothing to do.
#pragma once

#include "framework/singletons/DoSingle.h"

namespace prison {

// Reached through DoSingle<TwSave>::Inse(); the loading scene's start calls Init.
class TwSave : public DoSingle<TwSave> {
public:
    void Init() override {}
};

} // namespace prison
