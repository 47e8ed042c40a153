// The fight manager's guard lists.
#include "incidents/fight/FightManger.h"

#include <string>

#include "framework/services/ArriverSys.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SqpathManager.h"

namespace prison {

void FightManger::Init() { sqMgr = engine::Ref<SqpathManager>(SqpathManager::Instance()); }

void FightManger::ChangeStateParol() {
    static constexpr const char* kAway[] = {"61", "62", "63", "60", "70", "50", "41"};
    for (const engine::Ref<SpecPG>& ref : changeStateLst) {
        SpecPG* pg = ref.get();
        if (!pg) continue;
        const engine::Transform* point = pg->curEvtContr.get();
        const std::string name = point ? point->gameObject()->name() : std::string();
        bool away = false;
        for (const char* end : kAway) away = away || name.ends_with(end);
        engine::Transform* home = pg->TestPoint.get();
        if (away && home) {
            engine::Ref<SpecPG> self(pg);
            ArriverSys::Instance()->AddMover(
                pg->gameObject(), home,
                [self] {
                    if (SpecPG* g = self.get()) g->ChangeState(SuperHeroState::Patrol);
                },
                2.0f, 2.0f);
        } else {
            pg->ChangeState(SuperHeroState::Patrol);
        }
    }
    changeStateLst.clear();
}

} // namespace prison
