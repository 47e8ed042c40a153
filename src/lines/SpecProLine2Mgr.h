// Special line 2's manager: the church.
#pragma once

#include "lines/SpecProLineMgr.h"

namespace prison {

// Feeds row index 1 of the special-line table to the common manager and stays reachable through
// Instance until it is destroyed.
class SpecProLine2Mgr final : public SpecProLineMgr {
public:
    static inline engine::Ref<SpecProLine2Mgr> Instance;

    SpecProLine2Mgr() : SpecProLineMgr(lines::SpecialLine(2 - 1)) {}
    ~SpecProLine2Mgr() override;

    // Refers to the inherited SPLRoom, so it needs no updating when the base replaces the room.
    engine::Ref<engine::GameObject>& SPLRoom2 = SPLRoom;

    void Awake() override {
        Instance = engine::Ref<SpecProLine2Mgr>(this);
        SpecProLineMgr::Awake();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
        SpecProLineMgr::OnDestroy();
    }
};

} // namespace prison
