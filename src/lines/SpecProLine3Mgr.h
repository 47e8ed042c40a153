// Special line 3's manager: the library.
#pragma once

#include "lines/SpecProLineMgr.h"

namespace prison {

// Selects row index 2 of the special-line table for the common batch manager and publishes the
// object through Instance on waking.
class SpecProLine3Mgr final : public SpecProLineMgr {
public:
    static inline engine::Ref<SpecProLine3Mgr> Instance;

    SpecProLine3Mgr() : SpecProLineMgr(lines::SpecialLine(3 - 1)) {}
    ~SpecProLine3Mgr() override;

    // An alias of the inherited SPLRoom; as a reference member it also rules out copy assignment.
    engine::Ref<engine::GameObject>& SPLRoom3 = SPLRoom;

    void Awake() override {
        Instance = engine::Ref<SpecProLine3Mgr>(this);
        SpecProLineMgr::Awake();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
        SpecProLineMgr::OnDestroy();
    }
};

} // namespace prison
