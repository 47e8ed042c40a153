// The special line manager driven by its line's table row: batches, cool-down, model tiers, sound, boost and label.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/scene/ChildPathCache.h"
#include "lines/BaseSPLMgr.h"
#include "lines/SpecLineTable.h"

namespace prison {

class Prisoner;

// SpecProLine1Mgr..SpecProLine4Mgr are this class with their own row of the special line
// table. The stations are the manager's child objects that carry a SpecProLine. A line waits
// one full cool-down after its first station, seats nobody while it cools or works, starts all
// stations together once each holds an arrived prisoner, and pays the batch once when the
// first station ends.
// Template properties (node paths from the scene's root): {"countDown", "zhezhao", "buildIcon",
// "GameSpeedUpEffect", "proLineName", "displayScreen", "lookPoint1", "lookPoint2"} and the
// texture names {"changeClothes1", "changeClothes2"}.
class SpecProLineMgr : public BaseSPLMgr {
public:
    explicit SpecProLineMgr(const lines::SpecLineDesc& desc) : desc_(desc) {}
    ~SpecProLineMgr() override;

    engine::Ref<engine::GameObject> countDown; // "bg/Slider" holds a slider, "bg/Slider/CountDown" a text
    int readyNum = 0;                          // arrivals for the next batch
    engine::Ref<engine::GameObject> zhezhao;   // mask over the cooling line
    engine::Ref<engine::GameObject> SPLRoom;   // the room model, spawned with the first station
    engine::Ref<engine::GameObject> buildIcon;
    engine::Ref<engine::AudioSource> audioSource; // found at the first build
    std::string changeClothes1, changeClothes2;   // outfits of the batch (line 1)
    engine::Ref<engine::GameObject> GameSpeedUpEffect;
    engine::Ref<engine::GameObject> proLineName;                           // carries the name's 3D text
    engine::Ref<engine::GameObject> displayScreen, lookPoint1, lookPoint2; // line 4

    const lines::SpecLineDesc& desc() const { return desc_; }
    std::string_view ClassName() const override { return desc_.className; }

    static void ReadTemplateProperties(SpecProLineMgr& m, const nlohmann::json& p, const engine::TemplateContext& ctx);

    void Awake() override;
    void Start() override;
    void Update() override { FuncCooling(); }
    void OnDestroy() override;

    void Init() override;
    void CreateProLine(bool isCreate) override;
    void LineLvUpgrade() override;
    void IsCanAddBuildLine() override;

    // Station model path and room model path of a level's tier.
    std::pair<std::string, std::string> CheckBuildPathByLv(int level) const;
    void ProlineUpgrade();
    void ArrangeSWork(Prisoner* p);
    void ArriveTheSWork(Prisoner* p);
    void SetIsCooling();
    void FuncCooling();
    void ChangeTex(Prisoner* p);
    void OnClickProLineArea();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& ac) override;

    // Bus handlers.
    void OnSoundSwith(bool flag);
    void GameSpeedUp();
    void GameSpeedNor();
    void ChangeLanguage();

    // The countdown's text, as last set.
    std::string CountDownText() const;

private:
    const lines::SpecLineDesc& desc_;
    EventCenter::Subscriptions subscriptions_;
    // The countdown's parts, set every frame of a cool-down.
    mutable ChildPathCache<engine::Slider> countDownSlider_{"bg/Slider"};
    mutable ChildPathCache<engine::Text> countDownText_{"bg/Slider/CountDown"};
    // The countdown's words for a whole number of seconds, made again only when the number moves on.
    int countDownSeconds_ = -1;
    std::string countDownWords_;

    void firstBuild();
    void placeStation(SpecProLine* station, int count, const std::vector<SpecProLine*>& before);
    void showCountDown(float value, float secondsLeft);
    void showBalls(bool show);
    void showCount(int count);
};

} // namespace prison
