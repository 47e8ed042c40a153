// The achievement row's texts.
#include "incidents/ui/AchievementPanel.h"

#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

namespace {
engine::GameObject* below(engine::GameObject* root, std::string_view name) {
    for (engine::GameObject* c : root->children()) {
        if (c->name() == name) return c;
        if (engine::GameObject* g = below(c, name)) return g;
    }
    return nullptr;
}
template <class T>
engine::Ref<T> comp(engine::GameObject* root, std::string_view name) {
    engine::GameObject* g = below(root, name);
    return engine::Ref<T>(g ? g->GetComponent<T>() : nullptr);
}
void set(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}
} // namespace

void AchievementPanel::Awake() {
    engine::GameObject* root = gameObject();
    lv = comp<engine::Text>(root, "lv_tt");
    evtName = comp<engine::Text>(root, "evtName_tt");
    earnings = comp<engine::Text>(root, "earnings_tt");
    evtPlan = comp<engine::Text>(root, "evtPlan_tt");
    dengji = comp<engine::Text>(root, "dengji_tt");
    noJieSuoText = comp<engine::Text>(root, "noJieSuo_tt");
    icon = comp<engine::Image>(root, "icon_img");
    noJieSuo = engine::Ref<engine::GameObject>(below(root, "noJieSuo_img"));
}

void AchievementPanel::OnEnable() {
    set(dengji, Localization::Get(languageLV));
    set(noJieSuoText, Localization::Get(languageNoJieSuo));
    if (achievementMode) fillTexts();
}

void AchievementPanel::fillTexts() {
    const AchievementMode& m = *achievementMode;
    const std::string id = std::to_string(m.id);
    set(evtName, Localization::Get(languageName + id));
    set(earnings, Localization::Format(Localization::Get(languageEarnings + id), static_cast<int>(m.falseEarnings)));
    set(evtPlan, Localization::Format(Localization::Get(languageLocal + id), m.num));
}

void AchievementPanel::InitDate(const AchievementMode& m) {
    achievementMode = m;
    achType = m.id;
    if (engine::GameObject* cover = noJieSuo.get()) cover->SetActive(m.num == 0);
    set(lv, std::to_string(m.Lv));
    fillTexts();
    if (engine::Image* i = icon.get())
        if (auto sprite = NewUIManger::Instance()->LoadImage("TaskImage", std::to_string(m.id))) i->SetSprite(sprite);
}

void AchievementPanel::UpdateDate(const AchievementMode& m) {
    achievementMode = m;
    if (engine::GameObject* cover = noJieSuo.get()) cover->SetActive(false);
    set(lv, std::to_string(m.Lv));
    fillTexts();
}

} // namespace prison
