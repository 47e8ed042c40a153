// Special line 4's manager: the basketball court.
#pragma once

#include "lines/SpecProLineMgr.h"

namespace prison {

// Hands the last special-line row, the one laid out in pairs, to the common batch manager and
// registers the object in Instance.
class SpecProLine4Mgr final : public SpecProLineMgr {
public:
    static inline engine::Ref<SpecProLine4Mgr> Instance;

    SpecProLine4Mgr() : SpecProLineMgr(lines::SpecialLine(4 - 1)) {}
    ~SpecProLine4Mgr() override;

    // Bound once to the inherited SPLRoom; later assignments write to that same field.
    engine::Ref<engine::GameObject>& SPLRoom4 = SPLRoom;

    void Awake() override {
        Instance = engine::Ref<SpecProLine4Mgr>(this);
        SpecProLineMgr::Awake();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
        SpecProLineMgr::OnDestroy();
    }
};

} // namespace prison
