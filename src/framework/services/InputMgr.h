// Watches W, A, S and D while switched on and broadcasts KeyDown / KeyUp.
#pragma once

#include "framework/singletons/BaseMgr.h"

namespace prison {

class InputMgr : public BaseMgr<InputMgr> {
public:
    InputMgr();
    void StartOrEndCheck(bool on) { isStart_ = on; }

private:
    void MyUpdate();
    bool isStart_ = false;
};

} // namespace prison
