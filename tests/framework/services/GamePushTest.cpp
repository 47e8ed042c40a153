// Notification payloads: the logged JSON, the message table and the daytime window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/services/GamePush.h"

using prison::GamePush;

namespace {

// Checks notification payloads through the log, where the push object writes the JSON and timing
// it works out. Capture starts empty before each test and stops after it, so line counts belong to
// the test alone. The message table is public and filled by the test; sending a message takes it
// out of the table.
class GamePushTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::StartCapture();
        engine::Debug::ClearCaptured();
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    GamePush game;
};

} // namespace

TEST_F(GamePushTest, InstanceIsTheLiveObject) {
    EXPECT_EQ(GamePush::Instance, &game);
    { GamePush other; }
    // Building and destroying a second object leaves the static pointer null, not pointing back at
    // the first, although that one is still alive.
    EXPECT_EQ(GamePush::Instance, nullptr);
    EXPECT_TRUE(game.push.empty());
}

TEST_F(GamePushTest, TimedPushLogsItsJson) {
    // The clock is read on both sides of the call, so the fire time can be checked as a range even
    // if a second passes in between.
    const int64_t before = GamePush::NowSeconds();
    game.SetPush("Title", "Come back \"now\"", 600, 3);
    const int64_t after = GamePush::NowSeconds();
    ASSERT_EQ(engine::Debug::Captured().size(), 1u);
    const std::string line = engine::Debug::Captured()[0].text;
    ASSERT_EQ(line.rfind("paramsJ=", 0), 0u) << line;
    // 8 is the length of "paramsJ=". The raw text is compared because parsing would lose the order
    // of the fields.
    EXPECT_EQ(line.find("{\"title\":\"Title\",\"id\":3,\"content\":"), 8u) << line;
    const auto params = nlohmann::json::parse(line.substr(8));
    EXPECT_EQ(params["content"], "Come back \"now\"");
    EXPECT_EQ(params["badge"], 1);
    EXPECT_GE(params["fireTime"].get<int64_t>(), before + 600);
    EXPECT_LE(params["fireTime"].get<int64_t>(), after + 600);
}

TEST_F(GamePushTest, GetPushTakesTheMessageOfItsId) {
    game.push = {{"Yjs", "research"}, {"TwoHours", "two"}, {"Day", "day"}};
    // 2 hours and 30 minutes make 7200 + 1800 = 9000 s; id 2 picks "TwoHours" and uses it up.
    game.GetPush(0, 2, 30, 2);
    EXPECT_TRUE(engine::Debug::Contains("TestPush.id=2,tm=9000"));
    EXPECT_EQ(game.push.count("TwoHours"), 0u);
    // Id 7 takes the "Day" message, which leaves one entry.
    game.GetPush(0, 0, 1, 7);
    EXPECT_TRUE(engine::Debug::Contains("TestPush.id=7,tm=60"));
    EXPECT_EQ(game.push.size(), 1u);

    engine::Debug::ClearCaptured();
    game.GetPush(0, 1, 0, 9); // "Day" is gone now
    EXPECT_EQ(engine::Debug::CountContaining("TestPush"), 0);
    EXPECT_EQ(engine::Debug::CountContaining("no message"), 1);
}

TEST_F(GamePushTest, OutOfTmIsTheDaytimeWindow) {
    // Both ends are excluded: 28800 s is 8:00 and 79200 s is 22:00. Whole days are dropped first,
    // so 5 days + 40000 s counts as 40000, and exactly 3 days counts as 0, outside the window.
    struct Case {
        int64_t time;
        bool inside;
    } cases[] = {{28800, false},    {28801, true}, {79199, true}, {79200, false}, {86400 * 5 + 40000, true},
                 {86400 * 3, false}};
    for (const Case& c : cases) EXPECT_EQ(game.OutOfTm(c.time), c.inside) << c.time;
    EXPECT_TRUE(engine::Debug::Contains("s=40000"));
}
