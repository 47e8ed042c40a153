// The achievement row's texts.
#include "incidents/ui/AchievementPanel.h"

#include "framework/text/Localization.h"
#include "incidents/ChildLookup.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

using incidents::ComponentBelow;
using incidents::FindBelow;

namespace {
// Keeps one achievement row in step with the AchievementMode it was last given. Awake finds the
// child widgets by name, InitDate and UpdateDate store a copy of the model, and fillTexts builds
// the localized texts from that copy. Widgets that were not found are passed over, since each
// reference is tested before use.
void set(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}
} // namespace

void AchievementPanel::Awake() {
    engine::GameObject* root = gameObject();
    lv = ComponentBelow<engine::Text>(root, "lv_tt");
    evtName = ComponentBelow<engine::Text>(root, "evtName_tt");
    earnings = ComponentBelow<engine::Text>(root, "earnings_tt");
    evtPlan = ComponentBelow<engine::Text>(root, "evtPlan_tt");
    dengji = ComponentBelow<engine::Text>(root, "dengji_tt");
    noJieSuoText = ComponentBelow<engine::Text>(root, "noJieSuo_tt");
    icon = ComponentBelow<engine::Image>(root, "icon_img");
    noJieSuo = engine::Ref<engine::GameObject>(FindBelow(root, "noJieSuo_img"));
}

void AchievementPanel::OnEnable() {
    set(dengji, Localization::Get(languageLV));
    set(noJieSuoText, Localization::Get(languageNoJieSuo));
    // A row enabled before InitDate has no model yet, and fillTexts dereferences it without a
    // test.
    if (achievementMode) fillTexts();
}

void AchievementPanel::fillTexts() {
    const AchievementMode& m = *achievementMode;
    // The id completes the text keys: id 3 looks up "Achievement_eventName_3". Earnings are cut to
    // a whole number, so 2.9 shows as 2.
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

// Leaves achType and the icon as they are, so the row must already have been set up by InitDate
// for the same id.
void AchievementPanel::UpdateDate(const AchievementMode& m) {
    achievementMode = m;
    if (engine::GameObject* cover = noJieSuo.get()) cover->SetActive(false);
    set(lv, std::to_string(m.Lv));
    fillTexts();
}

} // namespace prison
