// Local-notification payloads: JSON built here, delivery left to the platform.
#include "framework/services/GamePush.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/text/Localization.h"

namespace prison {

// Builds notification payloads as JSON and writes log lines about them. The relative forms add
// their delay to NowSeconds and share TimedPayload. GetPush picks a waiting message from the push
// map, passes it on through TestPush and then erases it, so each entry is used once.
GamePush* GamePush::Instance = nullptr;

GamePush::GamePush() { Instance = this; }

GamePush::~GamePush() {
    // An older instance going away must not clear the pointer to a newer one.
    if (Instance == this) Instance = nullptr;
}

GamePush* GamePush::Init() {
    auto* host = engine::GameObject::Create("[GamePush]");
    engine::GameObject::DontDestroyOnLoad(host);
    return host->AddComponent<GamePush>();
}

// Floor drops the fraction: 1000.9 gives 1000.
int64_t GamePush::NowSeconds() { return static_cast<int64_t>(std::floor(engine::DeviceClock::UtcNowSeconds())); }

// The ordered JSON type keeps keys in the order they are assigned here, which is the order seen in
// the log.
nlohmann::ordered_json GamePush::TimedPayload(const std::string& title, const std::string& content, int64_t fireTime,
                                              int id) {
    nlohmann::ordered_json params;
    params["title"] = title;
    params["id"] = id;
    params["content"] = content;
    params["badge"] = 1;
    params["fireTime"] = fireTime;
    return params;
}

void GamePush::SetPush(const std::string& title, const std::string& content, int64_t secondsFromNow, int id) {
    const auto params = TimedPayload(title, content, NowSeconds() + secondsFromNow, id);
    // Indent -1 puts the JSON on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw.
    engine::Debug::Log("paramsJ=" + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GamePush::SetPush(const std::string& title, const std::string& content, int hour, int minute, int id) {
    engine::Debug::Log("SetPush title=" + title + ",content=" + content + ",hour=" + std::to_string(hour) +
                       ",minute=" + std::to_string(minute) + ",id=" + std::to_string(id));
    nlohmann::ordered_json params;
    params["title"] = title;
    params["id"] = std::to_string(id);
    params["content"] = content;
    params["badge"] = 1;
    params["components"] = 1;
    params["components_hour"] = hour;
    params["components_minute"] = minute;
}

void GamePush::TestPush(int id, int64_t secondsFromNow, const std::string& message) {
    engine::Debug::Log("TestPush.id=" + std::to_string(id) + ",tm=" + std::to_string(secondsFromNow));
    TimedPayload(Localization::Get("NewAddTipS_name8"), message, NowSeconds() + secondsFromNow, id);
}

void GamePush::GetPush(int64_t time, int hour, int minute, int id) {
    (void)time;
    const std::string key = id == 1 ? "Yjs" : id == 2 ? "TwoHours" : "Day";
    const auto entry = push.find(key);
    if (entry == push.end()) {
        engine::Debug::LogWarning("GamePush: no message \"" + key + "\" for id " + std::to_string(id));
        return;
    }
    const std::string message = entry->second;
    // Hour and minute are a delay, not a clock time: 2 and 30 give 7200 + 1800 = 9000 seconds.
    // Widening to 64 bits comes before the multiplication.
    TestPush(id, int64_t{hour} * 3600 + int64_t{minute} * 60, message);
    push.erase(key);
}

bool GamePush::OutOfTm(int64_t time) const {
    // Remainder within a UTC day: 116400 gives 30000, which is inside the range. Both ends count,
    // so 28800 and 79200 are outside.
    const int64_t s = time % 86400;
    engine::Debug::Log("s=" + std::to_string(s));
    return s >= 28801 && s <= 79199;
}

} // namespace prison
