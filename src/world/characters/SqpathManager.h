// The special-character manager: guard unlocks and line flags, the spawned guards and their saved ids, the
// incident strength numbers, and the flags that carry a renovation across the reload of the game scene.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/economy/PLData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "framework/singletons/ToolsDoSingle.h"
#include "framework/text/BigInteger.h"
#include "world/characters/SqRandomPos.h"

namespace prison {

class DebugN;
class SpecPG;
class TaskShouzhi;
class TwUI;

// One manager for the whole run, on the persistent object "NewTool": made on first use (the
// loading scene's start calls Instance()->Init()), it survives every load of the game scene.
// The game scene's objects it holds (canvas, markers, the spawned guards) are looked up again
// after each load. Its creation steps run in Awake; its destruction resets the roster button
// of an unfinished incident-mode tutorial.
//
// Stores: preferences "Hero1LockOff".."Hero6LockOff" (1 = unlocked), "HeroId" (JSON array of
// the guard ids spawned so far), "NF" (difficulty factor, written as at most 6, absent reads
// 16), "SC" (incident counter, absent reads 0); save store "ul1".."ul11" (line flags),
// "NewGameGUI" (written), "NewGameGruide" (read); the JSON file "specialPGData.json" (read).
class SqpathManager : public ToolsDoSingle<SqpathManager> {
public:
    static constexpr const char* kHeroPath = "Prefabs/Role/Hero/SHero_";
    static constexpr const char* kTaskShouzhiPath = "Prefabs/MoveUI/TaskShouzhi";
    // GetLevel without a readable guard file.
    static constexpr int kNoFileLevel = 75;

    // Always 1 (the incident mode); the capture game of play type 0 is not part of the game.
    int PlayType = 1;
    std::vector<std::string> LineLst;                                         // "ul1".."ul11"
    std::vector<engine::Ref<SpecPG>> specLst;                                 // spawned guards, in spawn order
    std::map<int, std::shared_ptr<const engine::Template>> goDic;             // guard id -> template
    std::map<std::string, std::shared_ptr<const engine::Template>> moveUIDic; // path -> template
    std::vector<int> allSpecIdLst;
    int nVar = 0;
    int superCount = 0;
    std::map<int, SqRandomPos> _beltline2SqrandPosDic;
    engine::Ref<engine::GameObject> canvas, jingbao, newJingBao;
    engine::Ref<TaskShouzhi> tsz; // the task pointer finger (ui), set by InitTaskShouzhi
    std::shared_ptr<TwUI> tw;     // the incident mode's panel table (its type lives there)
    engine::Ref<DebugN> deb;

    // Relocation hand-over, kept across the reload of the game scene.
    bool isJz = false;
    bool isOnAdsPlayJz = true;
    bool isPlayJzEff = false;
    std::optional<PLData> adsjzPlData;
    BigInteger playerMoney;

    void Awake() override;
    void OnDestroy() override;

    // Loading scene: fills the wander-area table (rows 1..4).
    void Init();

    // Game-scene start, in this order (the camera controller's creation calls them).
    void InitMid();
    void NewGameLoadinGame();
    void SetJingbao(bool isAct);
    void SetNewJingbao(bool isAct);
    void InitTaskShouzhi();
    // Does nothing while PlayType is 1.
    void LoadHeroinGame() {}
    // A new instance of the resource at path under the canvas (local values kept); the template
    // is cached in moveUIDic. Null (logged) when the path or the canvas is missing.
    engine::GameObject* LoadMoveUI(std::string_view path);

    // Unlocks and line flags.
    bool CanBronHero1() const { return CanHeroBron(1); }
    bool CanBronHero2() const { return CanHeroBron(2); }
    bool CanBronHero3() const { return CanHeroBron(3); }
    bool CanBronHero4() const { return CanHeroBron(4); }
    bool CanBronHero5() const { return CanHeroBron(5); }
    bool CanBronHero6() const { return CanHeroBron(6); }
    // Guard id 1..6 unlocked; false for any other id.
    bool CanHeroBron(int id) const;
    void SetCanBronHero1() { setCanBron(1); }
    void SetCanBronHero2() { setCanBron(2); }
    void SetCanBronHero3() { setCanBron(3); }
    void SetCanBronHero4() { setCanBron(4); }
    void SetCanBronHero5() { setCanBron(5); }
    void SetCanBronHero6() { setCanBron(6); }
    // Back-fills the unlocks of the lines up to lineId (nothing below 3 or once guard 1 is
    // unlocked) and allows the prisoner manager's special prisoner.
    void CheckWorkLineSave(int lineId);
    // "ul1".."ul<lineId + 1>" := 1; a lineId outside 0..10 is ignored (logged).
    void ResetLineLst(int lineId);
    // The flag "ul<id>" for id 1..11; 0 otherwise.
    int GetLineIsOn(int id) const;

    // Guards.
    // Spawns guard id at a random spawn point of GameCtrl; null (logged, nothing spawned) for an
    // id outside 1..6, without spawn points, or without the guard's template.
    engine::GameObject* LoadHero(int id);
    std::vector<SpecPG*> GetLstHeros() const;
    SpecPG* GetHero(int id) const;
    int SpecCount() const;
    void DeleInSpecLst(engine::GameObject* go);
    int GetAllHeroFight() const;
    // chase + fight + endurance of guard id in the guard file; 75 when the file is missing,
    // unreadable, or holds no record for id.
    int GetLevel(int id) const;
    void RefreshHeroLevel();
    // Row 1 for up to 2 built normal lines, 2 for 3-4, 3 for 5-6, 4 above; a zero rectangle
    // (logged) before Init.
    SqRandomPos GetPosRange(int n) const;
    void SaveAllFightVar();

    // Incident strength.
    int GetNvar() const;
    void SetNvar(int n);
    void SetNvar();
    void RefreshNvar();
    void WinRefreshNvar();
    int GetSuperCount() const;
    void SetSuperCount(int n);
    void SetSuperCount();
    void RefreshSuperCount();
    // Need at least one spawned guard (0, logged, otherwise).
    int NewLess3Var() const;
    int NewMore3Var() const;

    // Relocation hand-over.
    void SetData(const PLData* data);
    void SetSaveMoney(const BigInteger& money);

    // "HeroId" parsed; an empty list (logged) when it is not a JSON array of ints.
    static std::vector<int> ReadHeroIds(const std::string& text);

private:
    void setCanBron(int id);
    void CheckNewGameSave();
    void InitNvar();
    void InitSuperPrisCount();
    bool findCanvas();
    void setMarker(engine::Ref<engine::GameObject>& held, const char* name, bool isAct);
    int randomGuardFight() const;
};

} // namespace prison
