// Path points from a template: chains by node path, types by number or name, stations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/points/Point.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "support/GameTest.h"

using namespace prison;

namespace {

using PointTest = prison::testing::GameTest;

// Builds a small route from a JSON template and checks how the instantiated Point components were
// filled in. References given as node names become links between the new objects, and a type may
// be written as a number or as an enum name. The last part pins the numeric values of some types.
TEST_F(PointTest, ChainsTypesAndStationsComeFromTheTemplate) {
    std::string error;
    auto tpl = engine::Template::Parse("Prefabs/VanRoute", nlohmann::json::parse(R"({
      "name": "VanRoute",
      "children": [
        {"name": "Start", "components": [{"type": "Point", "properties": {"pointType": 0, "nextPoint": "Parking"}}]},
        {"name": "Parking", "components": [{"type": "Point", "properties": {"pointType": "PARKING", "nextPoint": "End"}}]},
        {"name": "End", "components": [{"type": "Point", "properties": {"pointType": 3, "nextPoint": null}}]},
        {"name": "Desk", "children": [{"name": "Work", "components": [
          {"type": "Point", "properties": {"pointType": "SPECPROLINE1", "ownGameObj": "Desk"}}]}]},
        {"name": "Bad", "components": [{"type": "Point", "properties": {"pointType": 25}}]}
      ]})"),
                                       &error);
    ASSERT_NE(tpl, nullptr) << error;
    engine::GameObject* route = tpl->Instantiate();
    // Children are reached by their position in the JSON, so reordering the nodes there breaks
    // these lookups.
    auto* start = route->children()[0]->GetComponent<Point>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->pointType, POINT_TYPE::START);
    ASSERT_TRUE(start->nextPoint);
    Point* parking = start->nextPoint.get();
    EXPECT_EQ(parking->pointType, POINT_TYPE::PARKING);
    ASSERT_TRUE(parking->nextPoint);
    EXPECT_EQ(parking->nextPoint->pointType, POINT_TYPE::END);
    // A null nextPoint leaves the link empty, which is how a walk along the chain knows where to
    // stop.
    EXPECT_FALSE(parking->nextPoint->nextPoint); // the end of the chain
    engine::GameObject* desk = route->children()[3];
    auto* work = desk->children()[0]->GetComponent<Point>();
    EXPECT_EQ(work->pointType, POINT_TYPE::SPECPROLINE1);
    // The link must point to the instantiated desk itself, the parent of the node that holds the
    // Point.
    EXPECT_TRUE(work->ownGameObj == desk);
    // An unknown number is logged and the point falls back to START; loading the rest of the
    // template goes on.
    EXPECT_TRUE(logged("pointType 25 is not a POINT_TYPE"));
    EXPECT_EQ(route->children()[4]->GetComponent<Point>()->pointType, POINT_TYPE::START);

    // Other Parts depend on these numbers.
    struct {
        POINT_TYPE type;
        int value;
    } fixed[] = {{POINT_TYPE::NORMAL, 4},
                 {POINT_TYPE::PROLINE1, 5},
                 {POINT_TYPE::PROLINE8, 12},
                 {POINT_TYPE::SPECPROLINE1, 13},
                 {POINT_TYPE::GATE, 17},
                 {POINT_TYPE::VendingMachine, 21},
                 {POINT_TYPE::SPECPRISONERPOINT, 24}};
    // Inserting or reordering an enum member shifts the values after it and fails here.
    for (const auto& f : fixed) EXPECT_EQ(static_cast<int>(f.type), f.value);
}

} // namespace
