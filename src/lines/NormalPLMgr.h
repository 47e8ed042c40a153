// The normal line manager driven by its line's table row: stations, queue, model tiers, sound, boost and label.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "framework/events/EventCenter.h"
#include "lines/BasePLMgr.h"
#include "lines/ChildComponentScan.h"
#include "lines/LineTable.h"
#include "lines/ProLine.h"

namespace engine {
class TextMesh;
}

namespace prison {

// ProLine1Mgr..ProLine8Mgr are this class with their own row of the line table. The stations
// are the manager's child objects that carry a ProLine, in the order they were added.
// Template properties (node paths from the scene's root): {"waitPoint", "buildIcon",
// "GameSpeedUpEffect", "proLineName"}.
class NormalPLMgr : public BasePLMgr {
public:
    explicit NormalPLMgr(const lines::LineDesc& desc) : desc_(desc) {}
    ~NormalPLMgr() override;

    static constexpr const char* kFencePath = "Prefabs/Building/Fence";
    static constexpr const char* kFloorStem = "Prefabs/Building/Pl_area/Work_Area_lv";

    engine::Ref<engine::GameObject> buildIcon;
    std::vector<engine::Ref<Prisoner>> waitPrisoners; // the queue, head first
    engine::Ref<engine::AudioSource> audioSource;     // the ambient loop, found at the first build
    engine::Ref<engine::GameObject> fence;            // line 7's fence piece
    engine::Ref<engine::GameObject> GameSpeedUpEffect;
    engine::Ref<engine::GameObject> proLineName; // carries the name's 3D text
    std::vector<engine::Ref<ProLine>> proLines;  // the stations as last read

    const lines::LineDesc& desc() const { return desc_; }
    std::string_view ClassName() const override { return desc_.className; }

    static void ReadTemplateProperties(NormalPLMgr& m, const nlohmann::json& p, const engine::TemplateContext& ctx);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init() override;
    void CreateProLine(bool isCreate) override;
    int GetWorkCount() override { return static_cast<int>(stations().size()); }
    int GetWaitPrisonerCount() override { return static_cast<int>(waitPrisoners.size()); }
    void ArrangeWork(Prisoner* p) override;
    void LineLvUpgrade() override;
    void IsCanAddBuildLine() override;

    void FinishedWork(ProLine* proLine);
    void setWorkShow(Prisoner* p);
    void ProlineUpgrade();
    std::string CheckBuildPathByLv(int level) const;
    void OnClickProLineArea();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& ac) override;
    // The stations on the children, read again when the children changed (kept in proLines).
    std::vector<ProLine*> GetStations() { return stations(); }

    // Bus handlers.
    void OnPLlineBuild(int plNum);
    void OnProductLineLvUpgrade(int plNum, int plLv);
    void OnSoundSwith(bool flag);
    void GameSpeedUp();
    void GameSpeedNor();
    void ChangeLanguage();

private:
    const lines::LineDesc& desc_;
    EventCenter::Subscriptions subscriptions_;
    ChildComponentScan<ProLine> stationScan_;
    const std::vector<ProLine*>& stations(); // GetStations without the copy

    void subscribe();
    void onArrange(Prisoner* p) { ArrangeWork(p); }
    void firstBuild();
    void placeStation(engine::GameObject* station, int count, engine::Vector3 last);
    void layOutQueue();
    void showName();
};

} // namespace prison
