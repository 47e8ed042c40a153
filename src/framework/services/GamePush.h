// Builder of local-notification payloads, logged for the platform's notification service.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace prison {

// The newest instance is `Instance` (cleared when it goes away). Times are whole seconds
// since 1970-01-01 UTC.
class GamePush : public engine::Component {
public:
    GamePush();
    ~GamePush() override;
    GamePush(const GamePush&) = delete;
    GamePush& operator=(const GamePush&) = delete;

    static GamePush* Instance;
    // Creates the persistent object "[GamePush]" carrying the component.
    static GamePush* Init();

    // Logs "paramsJ=" and the JSON {"title", "id", "content", "badge": 1, "fireTime": now + seconds}.
    void SetPush(const std::string& title, const std::string& content, int64_t secondsFromNow, int id);
    // Logs its arguments; the calendar payload it builds goes nowhere yet.
    void SetPush(const std::string& title, const std::string& content, int hour, int minute, int id);
    // Logs "TestPush.id=<id>,tm=<seconds>" and builds the timed payload.
    void TestPush(int id, int64_t secondsFromNow, const std::string& message);
    // Takes the message of `push` for the id ("Yjs" for 1, "TwoHours" for 2, "Day" otherwise),
    // hands it to TestPush at hour:minute from now and removes it. A missing message is logged.
    void GetPush(int64_t time, int hour, int minute, int id);
    // Logs "s=" and the time of day; true from 28801 to 79199 seconds into the day.
    bool OutOfTm(int64_t time) const;

    // The timed payload with an absolute fire time.
    static nlohmann::ordered_json TimedPayload(const std::string& title, const std::string& content, int64_t fireTime,
                                               int id);
    static int64_t NowSeconds();

    std::map<std::string, std::string> push;
};

} // namespace prison
