// A cook's idle loop: starts an action every 5 to 10 seconds, restarting once the state "other" is past half.
#pragma once

#include "engine/Component.h"
#include "engine/presentation/Animator.h"

namespace prison {

class Cook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool isStartFlag = false;

    void Start() override;
    void Update() override;
    void startAction();
    void PlayEnd() {}
};

} // namespace prison
