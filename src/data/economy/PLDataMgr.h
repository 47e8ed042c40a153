// The line economy: the eleven production lines' state, their income, payouts, offline earnings
// and the double-income period.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/economy/PLData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/timers/ReTimer.h"

namespace prison {

class WecPanel;

// Why a line cannot be built.
enum class E_PL_STATE : int {
    E_CAN_BE_BUILD = 0,
    E_ALREADY_BUILD = 1,
    E_MONEY_SHORT = 2,
    E_NEED_CONSTRUCT = 3, // renovation level too low
    E_LAPL_NOT_BUILD = 4, // the previous line is not built
};

// One per game scene. Sets `Instance`, subscribes its handlers and loads "pldata.json" when
// created (Awake); at Start it resumes a pending double-income period, settles the offline
// earnings and recomputes every line's income. Lines are numbered 0..10 (2, 5, 8, 10 special);
// a number outside reads as an unbuilt line. Panels pay for upgrades themselves and announce
// them on the bus; this class only changes the state, recomputes and re-announces the total.
//
// The code is split by concern: PLDataMgr.cpp (lifecycle, focus, changes), PLDataMgrQueries.cpp,
// PLDataMgrOffline.cpp (offline earnings, double income, the save file).
//
// Money: incomes are doubles; whatever meets the wallet is first made safe (SafeIncome: not
// finite or negative -> 0 with a log line) and then truncated toward zero into a BigInteger.
class PLDataMgr : public engine::Component {
public:
    static inline engine::Ref<PLDataMgr> Instance;

    static constexpr int maxLineLv = 1999; // highest stored level (shown 2000)
    static constexpr int maxTimeLv = 99;
    static constexpr int maxLineNo = 10;
    static constexpr std::array<int, 11> constructConditionForBuildLine{0, 0, 0, 1, 0, 2, 0, 3, 4, 0, 5};
    static constexpr std::array<int, 11> maxLineNumArr{9, 9, 6, 9, 9, 6, 9, 9, 6, 9, 6};
    static constexpr int64_t kMinAwaySeconds = 120;   // shorter absences earn nothing
    static constexpr int64_t kMaxAwaySeconds = 7200;  // longer ones count this much
    static constexpr float kMaxDoubleSeconds = 21600; // longest double-income period from now

    PLData data;
    std::string fileName = "pldata.json";

    int AdtMutiply = 1;                              // 2 during the double-income period
    float profitInterval = 0.0f;                     // shortest effective base cycle seen (travels in the file)
    int64_t lastFocusTime = 0;                       // game-clock second of the last leave, save or settle
    int64_t pasttime = 0;                            // last absence, after the cap
    engine::Ref<WecPanel> wecPanel;                  // the open welcome-back panel
    engine::Ref<engine::GameObject> GoResearchPanel; // research panel hidden meanwhile
    std::shared_ptr<ReTimer> curTimer;               // the double-income countdown (TimeRealSev)
    int curTimerId = 0;                              // its id, 0 when none
    float leftAdtTime = 0.0f;                        // unused

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Also called directly: with true at scene start, with false by the game state before a
    // renovation reloads the scene. Does nothing until the tutorial is complete.
    void OnApplicationFocus(bool hasFocus) override;

    // Queries (an unbuilt line answers with the value in brackets).
    bool IsProductLineAlreadyBuild(int lineNo) const;
    // Built lines in build order; none (not an empty list) when no line is built.
    std::optional<std::vector<int>> GetLinesAlreadyBuild() const;
    bool IsProductLineCanBeBuilt(int lineNo, E_PL_STATE& sta) const;
    int GetNumOfLine(int lineNo) const;    // (0)
    int GetLvOfLine(int lineNo) const;     // 0-based (-1)
    int GetTimeLvOfLine(int lineNo) const; // (0)
    // Effect 0 income bonus, 1 time cut: -1 for any other eid, (0) for an unbuilt line.
    int GetLvOfEffect(int lineNo, int eid) const;
    double GetRewardPerMinOfLine(int lineNo) const; // (0)
    double GetRewardAddtionRatio(int lineNo, int lineLv) const;
    float GetProduceTimeOfLine(int lineNo, bool useEffect) const;                  // seconds (0)
    float GetCoolTimeOfLine(int lineNo) const;                                     // seconds (0)
    float GetPLProduceTimeCutRatio(int lineNo) const;                              // (1)
    double GetOneLineProfitForAWhile(float time, int lineNo, bool noDouble) const; // (0)
    double GetAllLinesProfitForAWhile(float time, bool useMultiply) const;
    // One work cycle's revenue (a whole batch is NumOfLine of these on a special line).
    double GetPLRevenuePerRound(int lineNo) const;
    std::string GetPLRevenuePerRoundString(int lineNo) const;
    int GetProfitMaxLineNo() const { return data.profitMaxLineNo; }
    int GetProfitMinLineNo() const { return data.profitMinLineNo; }
    PLData& GetPLData() { return data; }
    PLData& GetNowData() { return data; }
    ProductLineItem* GetProductLineItem(int lineNo) { return data.m_productLineDic.Find(lineNo); }
    bool IsNumOfLineCanBeAdded(int lineNo) const;

    // Changes.
    bool BuildAProductLine(int lineNo);
    // Renovation: every line goes, bought effects stay, line 0 is built again (whatever the
    // wallet holds). The argument is not used.
    void OnJailReConstruct(int jailConstructLv);
    void refreshProfitForLine(int lineNo);
    void refreshProfitForAllLines();
    void InitPLData();

    // Bus handlers (the level arguments are not used: the stored level goes up by one).
    void OnProductLineLvUpgrade(int lineNo, int curLineLv);
    void OnProductLineTimeLvUpgrade(int lineNo, int curTimeLv);
    void OnProductLineNumAdd(int lineNo);
    void OnPermanentEffect(int lineNo, int effectNo, int effectLv);
    void OnPLPrisonWorkingDoneOnce(int lineNo);

    // Offline earnings, double income, the save file.
    // Stores the time of leaving (memory and preference) and writes "pldata.json".
    void SavePldataFile();
    // Settles the absence since `lastFocusTime`: 120..7200 s pay through the welcome-back
    // panel; then the time of leaving becomes now, so the same absence is never offered twice.
    void InspectOfflineEarnings();
    // Starts or extends the double-income period by `time` seconds (at most 6 h from now);
    // the caller sets AdtMutiply to 2 first.
    void StartCountDown(float time);
    void StartAdt(int countDown);
    // Resumes a period that was pending when the game closed (preference AdsDoubleTimer).
    void InspectStartCountDown_PLine();
    // Stamps of the double-income end: game-clock seconds since 1970, without the device's
    // zone offset, so that a change of zone does not move the end. The writer of
    // AdsDoubleTimer (the double-income offer) must use this same stamp.
    static double GetFutureTimeStamp();
    // The stored double-income end (AdsDoubleTimer) on that stamp; none when it is empty, and
    // none (the key cleared, logged) when it does not parse or lies outside the game clock's range.
    static std::optional<double> ReadAdsDoubleEnd();
    static std::chrono::system_clock::time_point TimeStampTransformString(double timeStamp);
    void checkProfitTime(int lineNo, int timeLv);

    // `value` when finite and not negative, else 0 with a log line naming `what`.
    static double SafeIncome(double value, const char* what);
    // An amount offered (the welcome-back earnings): like SafeIncome, except that a sum too
    // large for a double (+inf) is capped to the largest finite amount, with a log line.
    static double SafeOffer(double value, const char* what);

private:
    EventCenter::Subscriptions subscriptions_;
    const ProductLinePermanentEffect* effectOf(int lineNo) const { return data.m_parmanentDic.Find(lineNo); }
    bool speedUp() const;
    void sendTotal();
    void addLine(int lineNo);
    void resetLineLst(int lineNo);
    void checkTaskIconState();
    void loadFile();
    void storeLeaveTime(int64_t now);
    void openWecPanel();
};

} // namespace prison
