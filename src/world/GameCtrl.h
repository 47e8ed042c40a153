// The game scene's driver: the scene objects that open up when lines are first built, and the production-boost flag.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "framework/events/EventCenter.h"

namespace engine {
struct TemplateContext;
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

    void Awake() override;
    void Start() override; // GameInit
    void OnDestroy() override;

    // The scene's start-up, once: the saved gates (or the tutorial's first gate), the tutorial
    // flags of an unfinished tutorial, and the vans.
    void GameInit();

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
