// The incident mode's compiled-in balance tables: incidents, spawn rules, guard cool-downs, achievements, specialties.
#pragma once

#include <string>
#include <vector>

namespace prison {

// An incident type equals the Id of its EvtCell.
enum class TwEvtType : int { None = 0, EVT1 = 1, EVT2, EVT3, EVT4, EVT5, EVT6, EVT7, EVT8 };

// One incident definition. Fields that no operation reads are carried as the table gives them.
struct EvtCell {
    int Id = 0;
    int EventTyp = 0;
    std::string EventTypLocal;
    std::vector<int> SpecialtyTyp; // the specialties the incident calls for
    std::string Specialty;
    float Specialty_addition = 1.1f; // factor on the sent power when the specialties are covered
    std::string EventLocal;
    int Time = 300;
    std::string ProblemLocal;
    std::string OptionLocal_01;
    float influence_01 = 0.9f;
    std::string OptionLocal_02;
    float influence_02 = 1.1f;
    std::string OptionLocal_03;
    float influence_03 = 1.5f;
    float CheckSuss = 1.0f; // win threshold, a multiple of the required power
    std::string ResultLocal_01;
    float SussID = 10.0f; // diamonds of a win
    float AchieveID = 0.0f;
    float CheckFail = 0.63f; // loss/accident threshold
    std::string ResultLocal_02;
    float LineID = 1.0f; // penalty target of a loss: 1 cash, else the debuff slot
    float DefEff = -10.0f; // penalty percent of a loss
    int DebuffTime01 = 300;
    float CheckEvt = 0.5f;
    std::string ResultLocal_03;
    float EvtDef = 1.0f; // penalty target of an accident
    int DebuffTime_01 = 300;
    float HeroTime = 120.0f; // cool-down extension of an accident, seconds
    std::string UntreatedLocal;
    std::string RewardTyp; // penalty target of an expired incident as text
    int DebuffTime02 = 300;
    int Accident_Debuff = -10;
    int RewardDebuff = -10;
};

// One spawn rule; only EventTyp is read.
struct EvtCell2 {
    int rule_id = 0;
    int rule_if = 0;
    int event_cd = 0;
    int event_max = 0;
    std::vector<int> EventTyp;
};

// One guard cool-down, seconds.
struct PLCd {
    int Id = 0;
    int PoliceId = 0;
    float PoliceCd = 0.0f;
};

struct AchCell {
    int Id = 0;
    std::string AchievementName;
    int AchievementTpys01 = 1;
    std::string AchievementTpys02;
    std::string AchievementLocal;
    std::string Effect;
    float BuffEffect = 0.01f;
    float EffectCoefficient = 0.01f;
    int ImageID = 0;
};

// One specialty row of a guard at a level.
struct HeroCell {
    int Id = 0;
    std::vector<int> EvtType;
    int Level = 0;
};

// Each table's constructor fills `list` with its fixed rows in table order.
struct EvtData {
    std::vector<EvtCell> list;
    EvtData();
};
struct EvtCreate {
    std::vector<EvtCell2> list;
    EvtCreate();
};
struct EvtPL {
    std::vector<PLCd> list;
    EvtPL();
};
struct EvtAchieve {
    std::vector<AchCell> list;
    EvtAchieve();
};
struct HeroEvtType {
    static constexpr int kLevelCaps[6] = {40, 40, 60, 60, 80, 100}; // guards 1..6
    std::vector<HeroCell> list;
    HeroEvtType();
};

} // namespace prison
