// Line 5's manager: building.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Specialises the normal-line manager by its constructor argument, lines::NormalLine(4), and makes
// it reachable through Instance between Awake and OnDestroy.
class ProLine5Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine5Mgr> Instance;

    ProLine5Mgr() : NormalPLMgr(lines::NormalLine(4)) {}
    ~ProLine5Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine5Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // A manager that has since been replaced must not clear its successor's entry.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
