// The spawn rules, guard cool-downs, achievements and guard specialties.
#include "incidents/model/TwTables.h"

namespace prison {

// Fills each table's list on construction, the spawn rules as literal rows and the others in loops
// whose counter supplies the ids.
EvtCreate::EvtCreate() {
    list = {
        {6, 9, 30, 6, {1, 2, 3, 4, 5, 6, 7, 8}}, {5, 8, 30, 6, {1, 2, 3, 4, 5, 6}}, {4, 7, 30, 5, {1, 2, 3, 4, 5}},
        {3, 6, 30, 4, {1, 2, 3, 4}},             {2, 5, 30, 3, {1, 2, 3}},          {1, 4, 30, 2, {1, 2}},
    };
}

// One row for each guard 1 to 6, with row id and guard id equal and the same 600 s for all.
EvtPL::EvtPL() {
    for (int id = 1; id <= 6; ++id) list.push_back({id, id, 600.0f});
}

EvtAchieve::EvtAchieve() {
    struct Row {
        const char *name, *incident, *local, *effect;
    };
    static const Row kRows[] = {
        {"早睡早起", "睡懒觉", "处理赖床犯人{0}次", "洗衣生产线 收益已提升<color=red>{0}%</color>"},
        {"无懈可击", "偷窥", "处理偷窥犯人{0}次", "木工生产线 收益已提升<color=red>{0}%</color>"},
        {"不食烟火", "抽烟", "处理抽烟犯人{0}次", "澡堂生产线 收益已提升<color=red>{0}%</color>"},
        {"完璧归赵", "破坏设施", "处理破坏设施犯人{0}次", "缝纫生产线 收益已提升<color=red>{0}%</color>"},
        {"天下无贼", "撬保险柜", "处理撬保险柜犯人{0}次", "车辆修理生产线 收益已提升<color=red>{0}%</color>"},
        {"自爱自怜", "自虐倾向", "处理自虐犯人{0}次", "教堂生产线 收益已提升<color=red>{0}%</color>"},
        {"和平共处", "打架斗殴", "处理打架斗殴犯人{0}次", "建筑材料生产线 收益已提升<color=red>{0}%</color>"},
        {"插翅难飞", "试图逃狱", "处理试图逃脱犯人{0}次", "武器生产线 收益已提升<color=red>{0}%</color>"},
    };
    // The running id becomes both Id and ImageID, so moving a row in kRows renumbers the
    // achievement and its picture together.
    int id = 1;
    for (const Row& r : kRows) {
        list.push_back({id, r.name, 1, r.incident, r.local, r.effect, 0.01f, 0.01f, id});
        ++id;
    }
}

// Each guard has its own number as its only specialty, repeated for each level up to the guard's
// cap. Guard 3 at level 5 sits at index 40 + 40 + 4 = 84, and the list has 380 rows.
HeroEvtType::HeroEvtType() {
    for (int g = 1; g <= 6; ++g)
        for (int level = 1; level <= kLevelCaps[g - 1]; ++level) list.push_back({g, {g}, level});
}

} // namespace prison
