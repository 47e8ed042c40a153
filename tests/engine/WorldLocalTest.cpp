// The two ways back for process-wide state: world-local values and the settings' reset registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ProcessSettings.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace {

using engine::ProcessSetting;
using engine::World;
using engine::WorldLocal;

struct Counted {
    static inline int made = 0;
    static inline int gone = 0;
    Counted() { ++made; }
    ~Counted() { ++gone; }
    std::vector<int> items;
};

TEST(WorldLocalTest, AResetDropsTheValueAndTheNextUseMakesAFreshOne) {
    static WorldLocal<Counted> slot;
    World::Get().Reset();
    Counted::made = Counted::gone = 0;
    EXPECT_EQ(slot.find(), nullptr);
    slot->items.push_back(1);
    slot->items.push_back(2);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(slot.get().items.size(), 2u);

    World::Get().Reset();
    EXPECT_EQ(Counted::gone, 1);
    EXPECT_EQ(slot.find(), nullptr);
    EXPECT_TRUE(slot->items.empty());
    EXPECT_EQ(Counted::made, 2);
}

// A destructor that reaches a value already dropped must not carry it into the new world.
struct Late {
    static WorldLocal<std::string>& note() {
        static WorldLocal<std::string> s;
        return s;
    }
    ~Late() { note().get() = "written while dropping"; }
};

TEST(WorldLocalTest, AValueMadeAgainWhileDroppingIsDroppedToo) {
    static WorldLocal<Late> late;
    Late::note().get() = "old world"; // registered after `late`, so dropped before it
    late.get();
    World::Get().Reset();
    EXPECT_EQ(Late::note().find(), nullptr);
    EXPECT_EQ(late.find(), nullptr);
}

TEST(ProcessSettingTest, EveryResetPutsTheStartValueBackInRegistrationOrder) {
    static std::vector<std::string> order;
    static ProcessSetting<std::string> url("test url", "https://start.example/");
    static ProcessSetting<int> count("test count", 3);
    engine::ResetRegistry::Add("test order", [] { order.push_back(url.get() + "|" + std::to_string(count.get())); });
    url.set("http://127.0.0.1:1/");
    count.set(9);
    World::Get().Reset();
    EXPECT_EQ(url.get(), "https://start.example/");
    EXPECT_EQ(count.get(), 3);
    // Entries run in the order they were added: the two settings were back before the third ran.
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "https://start.example/|3");
    World::Get().Reset();
    EXPECT_EQ(order.size(), 2u); // permanent: it runs at every reset
}

} // namespace
