// The game scene's special-guard component: its two operations do nothing (SqpathManager spawns the guards).
#pragma once

#include "engine/Component.h"

namespace prison {

class SpecPGMgr : public engine::Component {
public:
    static inline engine::Ref<SpecPGMgr> Instance;
    void Awake() override { Instance = engine::Ref<SpecPGMgr>(this); }
    void CreateSpecPGInit() {}
    void CreateSpecPG() {}
};

} // namespace prison
