// The special guards' save file "specialPGData.json": the bought guards and each guard's level and fighting values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/storage/JsonRecord.h"

namespace prison {

inline constexpr const char* kSpecialPGDataFile = "specialPGData.json";

// One guard's record; guard n is element n - 1 of the file's list.
struct SpecialPGModel {
    int id = 0;
    int level = 1;
    std::string name;
    int endurance = 0;
    int chase = 0;
    int fight = 0;
    PRISON_JSON_FIELDS(id, level, name, endurance, chase, fight)
};

// Written whole by the incident mode's guard roster; read by SqpathManager::GetLevel.
struct SpecialPGPanelModel {
    std::vector<int> buyList;
    std::vector<SpecialPGModel> pgModelList;
    PRISON_JSON_FIELDS(buyList, pgModelList)

    static constexpr int kGuards = 6;
    // Upgrade level cap of guard id (1..6): 40, 40, 60, 60, 80, 100; 0 outside.
    static int LevelCap(int id);
    // An empty buyList and six level-1 records from the table "SpecialPolice".
    static SpecialPGPanelModel Defaults();
    // The file, or none when it is missing or cannot be read (an unreadable file is kept aside).
    // What is read is repaired, each repair logged: a guard without its record (a short or null
    // list) gets its default record and the rest is kept; a level outside 1..cap is brought into it.
    static std::optional<SpecialPGPanelModel> Load();
    // The file, or, when it is missing or cannot be read, the defaults, written at once (a write
    // that fails is logged and the old file stays).
    static SpecialPGPanelModel LoadOrCreate();
    // Writes the whole file atomically; false (logged) when the write fails.
    static bool Save(const SpecialPGPanelModel& model);
};

// The guard roster's names for the same two records.
using JailerOrAchievementPanelModel = SpecialPGPanelModel;
using JailerOrAchievementPGModel = SpecialPGModel;

} // namespace prison
