// The game scene's driver: start-up and rebuild, the objects opened up by first builds, the production-boost flag.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "framework/events/EventCenter.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// One per game scene. When created it sets `Instance`, lets the game run in the background and
// subscribes its three handlers (removed when it is destroyed). The scene fields are set by the
// scene template's properties (node paths from the scene's root):
//   {"baseMgrs": [...], "upgradeModels": [...], "moveWalls": [...], "moveRoom1": "...",
//    "moveRoom2": "...", "DelCactus1".."DelCactus3": "...", "cook2": "...", "cook3": "...",
//    "BasketObj": "...", "toCellWhenRestart": [points...], "createHeroPoss": [nodes whose
//    positions are taken...], "MaxProLineCount": 11}
// The scene hooks skip an object that is gone (destroyed by an earlier hook), so they may be
// called in any order and more than once.
class GameCtrl : public engine::Component {
public:
    // The scene fields from the template's properties (see above).
    static void ReadTemplateProperties(GameCtrl& g, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<GameCtrl> Instance;
    // The production boost of the live driver; false while there is none.
    static bool IsUpSpeed() { return Instance && Instance->isUpSpeed; }

    // Units the walls move toward -x at each of their three first builds (48.51 after all three).
    static constexpr float kMoveWallStep = 16.17f;
    // Units the two rooms move toward -x at each of their first builds.
    static constexpr float kMoveRoomStep = 14.0f;

    int MaxProLineCount = 11;
    // The line manager objects by economy line number 0..10 (their components come with the lines).
    std::vector<engine::Ref<engine::GameObject>> baseMgrs;
    std::vector<engine::Ref<engine::GameObject>> upgradeModels; // one per renovation level
    std::vector<engine::Ref<engine::GameObject>> moveWalls;
    engine::Ref<engine::GameObject> moveRoom1, moveRoom2;
    engine::Ref<engine::GameObject> DelCactus1, DelCactus2, DelCactus3;
    engine::Ref<engine::GameObject> cook2, cook3;
    engine::Ref<engine::GameObject> BasketObj;
    std::vector<engine::Ref<Point>> toCellWhenRestart;
    std::vector<engine::Vector3> createHeroPoss;
    bool isUpSpeed = false;
    int createLine = 0;

    // Literal preference: 1 once a relocation has reloaded the game scene in this run.
    static constexpr const char* kReBuild = "ReBuild";
    // The wallet on a new site.
    static constexpr int kRelocationDollars = 800;
    // At most this many cell builds are laid out (8 cells of 2 beds).
    static constexpr int kMaxCellBuilds = 16;
    // At most this many prisoners are placed on their way to bed at a start.
    static constexpr int kMaxBedBound = 10;
    // Places the bed-bound prisoners leave free of the capacity.
    static constexpr int kBedBoundSpare = 3;

    void Awake() override;
    // GameInit; then, after a relocation in this run ("ReBuild" 1), the wallet is 800.
    void Start() override;
    void OnDestroy() override;

    // The scene's start-up, once. With the tutorial finished: the model of the renovation level
    // and the rebuild; otherwise the tutorial's first gate and cell. An unfinished tutorial's
    // flags go back to 0. Then the vans start and the level start is reported to the ads facade.
    void GameInit();
    // Shows the prison model of the renovation level and hides the others.
    void ChangeBuildTypeByLevel();
    // Gates, cells, every saved workstation with a few prisoners at work, prisoners on their
    // way to bed, then the special-guard unlocks of the built lines. Gates built:
    // min(GateCount, gates of the game state), at least 1 and at most 6, since the two counts
    // are kept in different stores and can disagree; the preference follows what was built.
    void BuildBySaveBuildCount();
    // A few prisoners placed at the bed-bound spots and sent to bed; none when no cell block is
    // recorded or the scene has no such spot.
    void ProcessRestartCell();
    // Developer aid that nothing calls: two gates, four cells and two workstations on each of
    // the lines 0 to 7, 9 and 10, in the scene only (no count or save changes).
    void TestCreatePro();
    // Counts one rebuilt prisoner in: CurrNum + 1, the free-places label, CellPrisonerCountChange.
    void PMgrChange();

    // Bus handlers: JailReconstruct (15), GameSpeedUp (92), GameSpeedNor (93).
    void JailUpgrade(int lv);
    void GameSpeedUp();
    void GameSpeedNor();

    // Scene hooks of the lines' first workstations.
    void TestMoveWall();
    void TestDelCactus1();
    void TestDelCactus2();
    void TestDelCactus3();
    void ActiveCook2();
    void ActiveCook3();
    void TestDelFence();
    void TestMoveTwoRoom();
    void TestDelRoom1();
    void TestDelRoom2();
    void TestDelBasket();

private:
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
