// The normal line manager's life and bus handlers: subscriptions, level changes, sound, boost, label and taps.
#include "lines/NormalPLMgr.h"

#include "data/economy/PLDataMgr.h"
#include "engine/Template.h"
#include "engine/presentation/TextMesh.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "ui/UIManager.h"
#include "world/GameCtrl.h"
#include "world/prisoners/FuncUtil.h"

namespace prison {

// Connects a normal line's manager to the event bus and passes what it hears to the station and
// queue code. The template reader fills the object references, then Awake or Start copies the
// line's number and level and subscribes, depending on the table row. Events shared by all lines
// carry a line number and are dropped when it is another line's. A level change flows from the bus
// through LineLvUpgrade to a rebuild. The subscriptions sit in one holder that OnDestroy empties.
NormalPLMgr::~NormalPLMgr() = default;

void NormalPLMgr::Awake() {
    if (!desc_.subscribeAtStart) {
        // Init comes first because the handlers compare event numbers with lineNum, which it sets.
        Init();
        subscribe();
    }
}

void NormalPLMgr::Start() {
    if (desc_.subscribeAtStart) {
        Init();
        subscribe();
    }
    // The level-up is heard here, at scene start, while the line economy subscribed when it was
    // created: the economy has its new level (and prices a payment by it) before the stations
    // are rebuilt, and a rebuild pays the finished cycles it tears down at that level.
    subscriptions_.Listen<EventDefine::PLLineLvUp>(this, &NormalPLMgr::OnProductLineLvUpgrade);
}

// The callbacks hold a bare pointer to this manager, so they must be gone before it is.
void NormalPLMgr::OnDestroy() { subscriptions_.Clear(); }

// A key that is missing or not a string leaves its field untouched, so every user of these
// references has to cope with an empty one.
void NormalPLMgr::ReadTemplateProperties(NormalPLMgr& m, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    auto object = [&](const char* key, engine::Ref<engine::GameObject>& out) {
        if (auto it = p.find(key); it != p.end() && it->is_string())
            out = engine::Ref<engine::GameObject>(ctx.Find(it->get<std::string>()));
    };
    if (auto it = p.find("waitPoint"); it != p.end() && it->is_string())
        m.waitPoint = engine::Ref<Point>(ctx.FindComponent<Point>(it->get<std::string>()));
    object("buildIcon", m.buildIcon);
    object("GameSpeedUpEffect", m.GameSpeedUpEffect);
    object("proLineName", m.proLineName);
}

void NormalPLMgr::subscribe() {
    // These three events come from the table row and differ per line, so their handlers need no
    // line number check.
    subscriptions_.Add(desc_.arrange, CallBack<Prisoner*>(this, &NormalPLMgr::onArrange));
    subscriptions_.Add(desc_.arrive, CallBack<Prisoner*>(this, &NormalPLMgr::setWorkShow));
    subscriptions_.Add(desc_.finished, CallBack<ProLine*>(this, &NormalPLMgr::FinishedWork));
    subscriptions_.Listen<EventDefine::PLLineBuild>(this, &NormalPLMgr::OnPLlineBuild);
    // A newly built line and an added station take the same path; CreateProLine tells them apart
    // by the station count.
    subscriptions_.Listen<EventDefine::PLNumAdd>(this, &NormalPLMgr::OnPLlineBuild);
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &NormalPLMgr::GameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &NormalPLMgr::GameSpeedNor);
    if (desc_.sound) {
        subscriptions_.Listen<EventDefine::SoundSwitch>(this, &NormalPLMgr::OnSoundSwith);
        subscriptions_.Listen<EventDefine::LanguageSettingChange>(this, &NormalPLMgr::ChangeLanguage);
    }
}

void NormalPLMgr::Init() {
    lineNum = desc_.lineNum;
    // Without the economy the level is -1, for which ModelTier still gives tier 1.
    lineLevel = PLDataMgr::Instance ? PLDataMgr::Instance->GetLvOfLine(lineNum) : -1;
    // Nine stations make three rows of three, matching the row changes after the 3rd and the 6th.
    maxLineNum = 9;
}

void NormalPLMgr::OnPLlineBuild(int plNum) {
    if (plNum == lineNum) CreateProLine(true);
}

void NormalPLMgr::OnProductLineLvUpgrade(int plNum, int plLv) {
    if (plNum != lineNum) return;
    // The level has to be stored before the rebuild, since CreateProLine picks the model by it.
    // The icon is placed last, relative to the stations that then stand.
    lineLevel = plLv;
    LineLvUpgrade();
    IsCanAddBuildLine();
}

void NormalPLMgr::LineLvUpgrade() {
    if (desc_.tiers && lines::IsTierLevel(lineLevel)) ProlineUpgrade();
}

void NormalPLMgr::OnClickProLineArea() {
    if (UIManager::Instance) UIManager::Instance->ShowProductLineDetailPanel(lineNum);
}

void NormalPLMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& ac) {
    // The one-shot plays beside the line's ambient loop.
    if (audioSource) audioSource->PlayOneShot(ac);
}

void NormalPLMgr::OnSoundSwith(bool flag) { FuncUtil::SetSoundSwitch(audioSource.get(), flag); }

void NormalPLMgr::GameSpeedUp() {
    // A line without stations shows no effect. If its first station comes while the boost runs,
    // CreateProLine switches the effect on.
    if (GetWorkCount() > 0 && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(true);
}

void NormalPLMgr::GameSpeedNor() {
    if (GetWorkCount() > 0 && GameSpeedUpEffect) GameSpeedUpEffect->SetActive(false);
}

void NormalPLMgr::ChangeLanguage() {
    if (!proLineName) return;
    if (auto* text = proLineName->GetComponentInChildren<engine::TextMesh>(true))
        text->text = Localization::Get(desc_.nameKey);
}

void NormalPLMgr::showName() {
    // Called after every new station, but a label already showing is left alone; later text
    // changes come through the language event.
    if (!desc_.sound || !proLineName || proLineName->activeSelf()) return;
    proLineName->SetActive(true);
    ChangeLanguage();
}

} // namespace prison
