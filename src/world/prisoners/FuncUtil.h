// Small shared routines of the prisoners and the managers: random search order, workstation model tables, point
// sounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace prison {

class Point;

class FuncUtil {
public:
    // count distinct values of 0..total-1 in random order (count = total: a random permutation).
    // count is clamped to 0..total.
    static std::vector<int> GetRandomSequence(int total, int count);
    // The first object named name in root's hierarchy (root included, depth first); none.
    static engine::GameObject* GetTransform(engine::GameObject* root, std::string_view name);
    // Work animation flag of a workstation model path; "isWalk" for any other text.
    static std::string_view GetActionNameByPLName(std::string_view plname);
    // Economy line number 0..10 of a workstation model path; 0 for any other text.
    static int GetPLIdByPLName(std::string_view plname);
    static int GetToolIndexByPLName(std::string_view plname) { return (void)plname, 999; }
    // Plays "Music/" + name once on the audio source of the manager that owns the point's type
    // (lines 1-7, special lines 1-4, gate); nothing while sound effects are off or for other types.
    static void PlayMusic(const Point* point, std::string_view name);
    // true: plays unless playing; false: pauses if playing; nothing without a source.
    static void SetSoundSwitch(engine::AudioSource* source, bool flag);
    // "ProLine1Mgr".."ProLine7Mgr", "SpecProLine1Mgr".."SpecProLine4Mgr" for station point types;
    // "" for every other type (PROLINE8 included) and for none.
    static std::string_view GetWorkTypeByPointType(const Point* point);
};

} // namespace prison
