// The JSON form of the saved state, read leniently so that a damaged file never stops the game.
#include "data/state/GameData.h"

#include <limits>

#include "engine/Log.h"
#include "framework/text/BigInteger.h"

namespace prison {
namespace {

using Json = nlohmann::json;

// Repairs are reported through here, so the log and the count stay in step. `report` may be null;
// then the repair is only logged.
void fixed(GameData::ReadReport* report, const std::string& line) {
    engine::Debug::LogWarning("gamedata.json: " + line);
    if (report) ++report->fixes;
}

// A JSON integer that fits T; anything else keeps `out` and logs (a missing member is silent).
template <class T>
void readInt(const Json& obj, const char* name, T& out, GameData::ReadReport* report, const std::string& where) {
    // Null is treated like a missing member: the default already in `out` stays and no repair is
    // counted.
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return;
    const Json& v = *it;
    // The library's is_number_integer is also true for unsigned values, hence the split inside.
    // Each branch compares in its own 64-bit type before narrowing: 3000000000 read into an int
    // exceeds 2147483647 and is refused, not wrapped.
    if (v.is_number_integer() || v.is_number_unsigned()) {
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(u);
                return;
            }
        } else {
            const int64_t s = v.get<int64_t>();
            if (s >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                s <= static_cast<int64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(s);
                return;
            }
        }
    }
    // Fractions, strings and other types end here together with integers that do not fit. `out`
    // has not been touched, so the message shows the value that stays in force.
    fixed(report, where + name + " is not an integer in range (" + v.dump() + "); kept " + std::to_string(out));
}

// Faulty entries are dropped one by one while the others keep their order and duplicates. A member
// that is not a list leaves `out` unchanged.
void readIntList(const Json& obj, const char* name, std::vector<int>& out, GameData::ReadReport* report) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_array()) {
        fixed(report, std::string(name) + " is not a list; left empty");
        return;
    }
    std::vector<int> result;
    result.reserve(it->size());
    for (const Json& e : *it) {
        if (e.is_number_integer() && e.get<int64_t>() >= std::numeric_limits<int>::min() &&
            e.get<int64_t>() <= std::numeric_limits<int>::max()) {
            result.push_back(static_cast<int>(e.get<int64_t>()));
        } else if (e.is_number_unsigned() &&
                   e.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            result.push_back(static_cast<int>(e.get<uint64_t>()));
        } else {
            fixed(report, std::string(name) + " holds " + e.dump() + ", not a task id; dropped");
        }
    }
    // Assigned only after the whole list has been read, replacing whatever `out` held.
    out = std::move(result);
}

} // namespace

// The member names must match those FromJson looks up; a name changed on one side only would
// silently load as its default. The ordered type writes members in the sequence they are set here.
nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json j;
    j["playerItem"] = {{"playerDollars", playerItem.playerDollars}, {"playerDiamonds", playerItem.playerDiamonds}};
    j["jailItem"] = {{"jailConstructLv", jailItem.jailConstructLv},
                     {"jailLv", jailItem.jailLv},
                     {"jailAcId", jailItem.jailAcId},
                     {"jailAcBeginTime", jailItem.jailAcBeginTime}};
    // Created explicitly as an object so that a state without gates is written as {}. A default
    // value would be written as null, and FromJson would then leave hasGateDic unset.
    nlohmann::ordered_json gates = nlohmann::ordered_json::object();
    for (const auto& [key, gate] : gateDic) gates[key] = {{"gateId", gate.gateId}, {"gateLv", gate.gateLv}};
    j["gateDic"] = std::move(gates);
    j["ceilLv"] = ceilLv;
    j["adsTargetTimes"] = adsTargetTimes;
    j["vendTargetTimes"] = vendTargetTimes;
    j["adsTimes"] = adsTimes;
    j["vendTimes"] = vendTimes;
    j["taskCursor"] = taskCursor;
    j["curTasks"] = curTasks;
    j["taskIDs"] = taskIDs;
    j["taskComplateIDs"] = taskComplateIDs;
    j["taskLinquList"] = taskLinquList;
    j["unfinishedTaskList"] = unfinishedTaskList;
    return j;
}

// Returns false only when the root is not an object, and then leaves `out` untouched. Otherwise it
// fills a fresh record, so whatever is missing or damaged keeps its default, and repairs show only
// in the log and the report. Counts are added to a report passed in, not reset.
bool GameData::FromJson(const nlohmann::json& j, GameData& out, ReadReport* report) {
    if (!j.is_object()) return false;
    GameData d;
    ReadReport local;
    // The section flags below are set through `r` without a check, so a local report stands in
    // when the caller passes none.
    ReadReport* r = report ? report : &local;

    if (auto it = j.find("playerItem"); it != j.end() && it->is_object()) {
        // Records that the section exists, even if its members then need repair.
        r->hasPlayerItem = true;
        const Json& p = *it;
        if (auto s = p.find("playerDollars"); s != p.end() && !s->is_null()) {
            std::optional<BigInteger> parsed;
            // The balance is kept as decimal text because it is a BigInteger. A plain JSON number
            // such as 800 is therefore not parsed and takes the defaulted path.
            if (s->is_string()) parsed = BigInteger::TryParse(s->get<std::string>());
            if (parsed) {
                // A negative balance is floored when the wallet is set from it at scene start.
                d.playerItem.playerDollars = parsed->ToString();
            } else {
                // Set only when a balance was present but unreadable; a missing or null one keeps
                // the default without a flag or a log line.
                r->dollarsDefaulted = true;
                fixed(r, "playerDollars " + s->dump() + " is not a decimal integer; the wallet starts at 800");
            }
        }
        readInt(p, "playerDiamonds", d.playerItem.playerDiamonds, r, "playerItem.");
    } else if (it != j.end() && !it->is_null()) {
        fixed(r, "playerItem is not an object; a new wallet record is used");
    }

    // Each member is read on its own, so one bad value costs only that value and the rest of the
    // prison record survives.
    if (auto it = j.find("jailItem"); it != j.end() && it->is_object()) {
        r->hasJailItem = true;
        const Json& p = *it;
        readInt(p, "jailConstructLv", d.jailItem.jailConstructLv, r, "jailItem.");
        readInt(p, "jailLv", d.jailItem.jailLv, r, "jailItem.");
        readInt(p, "jailAcId", d.jailItem.jailAcId, r, "jailItem.");
        readInt(p, "jailAcBeginTime", d.jailItem.jailAcBeginTime, r, "jailItem.");
    } else if (it != j.end() && !it->is_null()) {
        fixed(r, "jailItem is not an object; a new prison record is used");
    }

    if (auto it = j.find("gateDic"); it != j.end() && it->is_object()) {
        r->hasGateDic = true;
        for (const auto& [key, value] : it->items()) {
            // A broken gate is dropped alone. A gate object with bad numbers stays, with those
            // numbers at their defaults.
            if (!value.is_object()) {
                fixed(r, "gate \"" + key + "\" is not an object; dropped");
                continue;
            }
            GateItem g;
            g.gateId = -1; // a gate without its id is checked against its key
            readInt(value, "gateId", g.gateId, r, "gateDic." + key + ".");
            readInt(value, "gateLv", g.gateLv, r, "gateDic." + key + ".");
            d.gateDic[key] = g;
        }
    } else if (it != j.end() && !it->is_null()) {
        fixed(r, "gateDic is not an object; ignored");
    }

    // Root members carry no prefix in the log, whereas nested ones read like "jailItem.jailLv".
    readInt(j, "ceilLv", d.ceilLv, r, "");
    readInt(j, "adsTargetTimes", d.adsTargetTimes, r, "");
    readInt(j, "vendTargetTimes", d.vendTargetTimes, r, "");
    readInt(j, "adsTimes", d.adsTimes, r, "");
    readInt(j, "vendTimes", d.vendTimes, r, "");
    readInt(j, "taskCursor", d.taskCursor, r, "");
    readIntList(j, "curTasks", d.curTasks, r);
    readIntList(j, "taskIDs", d.taskIDs, r);
    readIntList(j, "taskComplateIDs", d.taskComplateIDs, r);
    readIntList(j, "taskLinquList", d.taskLinquList, r);
    readIntList(j, "unfinishedTaskList", d.unfinishedTaskList, r);

    // The finished record replaces `out` in a single step, so nothing from its earlier contents is
    // mixed in.
    out = std::move(d);
    return true;
}

} // namespace prison
