// The overlap pass's grids: the moving colliders' hands out every two boxes that intersect once, whatever
// their sizes and places; the still colliders' finds every member a moving box meets, also while it skips
// the look-ups in empty cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/PairGrid.h"
#include "engine/physics/StillGrid.h"

namespace {

using engine::Bounds;
using engine::Vector3;
using engine::detail::PairGrid;
using engine::detail::StillGrid;
using Pairs = std::map<std::pair<uint32_t, uint32_t>, int>;

Bounds box(float x, float z, float w, float d) { return {{x, 0, z}, {x + w, 1, z + d}}; }

Pairs allPairs(const std::vector<Bounds>& boxes) {
    Pairs out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Intersects(boxes[j])) out[{i, j}] = 1;
    return out;
}

Pairs gridPairs(PairGrid& grid, const std::vector<Bounds>& boxes) {
    grid.build(boxes.data(), static_cast<uint32_t>(boxes.size()));
    Pairs out;
    grid.forEachPair([&](uint32_t i, uint32_t j) {
        EXPECT_LT(i, j);
        ++out[{i, j}]; // a pair handed out twice shows as 2
    });
    return out;
}

// Crowds of walkers around the origin (where a cast's rounding makes cell 0 twice as wide), a few
// boxes far larger than the rest, boxes that only touch, and boxes out of the ordinary.
TEST(PairGridTest, EveryIntersectingPairOnceWhateverTheBoxes) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Bounds> boxes;
    };
    std::mt19937 random(11);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<Bounds> crowd, mixed, far;
    for (int i = 0; i < 400; ++i) crowd.push_back(box(uniform(-6, 6), uniform(-6, 6), 0.8f, 0.8f));
    for (int i = 0; i < 300; ++i) {
        const float size = i % 50 == 0 ? uniform(5, 40) : uniform(0.2f, 1.2f);
        mixed.push_back(box(uniform(-30, 30), uniform(-30, 30), size, uniform(0.2f, 1.2f)));
    }
    for (int i = 0; i < 100; ++i) far.push_back(box(uniform(-2e9f, 2e9f), uniform(-1, 1), 1, 1));
    far.push_back(box(0, 0, 1, 1));
    far.push_back(box(1, 0, 1, 1)); // touches the one before
    const std::vector<Case> cases = {
        {"a dense crowd across the origin", crowd},
        {"walkers and a few large boxes", mixed},
        {"boxes at the ends of the float range", far},
        {"touching edges and corners",
         {box(-1, -1, 1, 1), box(0, -1, 1, 1), box(0, 0, 1, 1), box(-1, 0, 1, 1), box(1, 1, 1, 1), box(2.5f, 0, 1, 1)}},
        {"not finite",
         {box(0, 0, 1, 1),
          {{-inf, 0, 0}, {inf, 1, 1}},
          {{nan, 0, 0}, {1, 1, 1}},
          {{0, 0, 0}, {nan, 1, 1}},
          box(0.5f, 0.5f, 1, 1),
          {{0, 0, -inf}, {1, 1, 2}}}},
        {"all in one point", {box(3, 3, 0, 0), box(3, 3, 0, 0), box(3, 3, 0, 0)}},
        {"one box", {box(0, 0, 1, 1)}},
        {"none", {}},
    };
    // A few boxes are swept along X; with a crowd far away beside them they go through the cells.
    std::vector<Bounds> filler;
    for (int i = 0; i < 60; ++i) filler.push_back(box(500 + uniform(0, 20), uniform(0, 20), 0.5f, 0.5f));
    PairGrid grid; // one grid for all: each layout starts from the last one's sizes
    for (const Case& c : cases) {
        EXPECT_EQ(gridPairs(grid, c.boxes), allPairs(c.boxes)) << c.what;
        EXPECT_EQ(gridPairs(grid, c.boxes), allPairs(c.boxes)) << c.what << ", laid out again";
        std::vector<Bounds> padded = c.boxes;
        padded.insert(padded.end(), filler.begin(), filler.end());
        EXPECT_EQ(gridPairs(grid, padded), allPairs(padded)) << c.what << ", beside a crowd";
    }
    // Moving crowds: laid out step after step as the boxes drift.
    for (int step = 0; step < 40; ++step) {
        for (Bounds& b : mixed) {
            const Vector3 d{uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f)};
            b = {b.min + d, b.max + d};
        }
        ASSERT_EQ(gridPairs(grid, mixed), allPairs(mixed)) << "step " << step;
    }
}

// A few boxes swept step after step in the order kept from the step before, while they drift, change
// places in the list and become fewer, lying further apart on Z than on X from then on (the sweep goes
// along Z), one of them with a NaN upper Z.
TEST(PairGridTest, AFewDriftingBoxesStepAfterStep) {
    std::mt19937 random(3);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<Bounds> few;
    for (int i = 0; i < 30; ++i) few.push_back(box(uniform(-5, 5), uniform(-5, 5), uniform(0.3f, 2), uniform(0.3f, 2)));
    few[7] = box(-8, -1, 16, 2); // reaches across the others on X
    PairGrid grid;
    size_t pairs = 0;
    for (int step = 0; step < 200; ++step) {
        for (Bounds& b : few) {
            const Vector3 d{uniform(-0.4f, 0.4f), 0, uniform(-0.4f, 0.4f)};
            b = {b.min + d, b.max + d};
        }
        if (step % 50 == 25) std::shuffle(few.begin(), few.end(), random);
        if (step == 120) {
            few.resize(20);
            for (Bounds& b : few) b = {{b.min.x, 0, b.min.z * 4}, {b.max.x, 1, b.min.z * 4 + (b.max.z - b.min.z)}};
            few[3].max.z = std::numeric_limits<float>::quiet_NaN();
        }
        const Pairs expected = allPairs(few);
        pairs += expected.size();
        ASSERT_EQ(gridPairs(grid, few), expected) << "step " << step;
    }
    EXPECT_GT(pairs, 1000u) << "the boxes meet";
}

// Walkers drifting among still boxes, their empty zones kept from step to step and across a new layout.
TEST(StillGridTest, AMovingBoxMeetsEveryMemberItIntersectsWhileItSkipsEmptyCells) {
    std::mt19937 random(5);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<Bounds> still;
    for (int i = 0; i < 40; ++i)
        still.push_back(box(uniform(-20, 20), uniform(-20, 20), uniform(0.5f, 4), uniform(0.5f, 4)));
    std::vector<Bounds> walkers;
    for (int i = 0; i < 60; ++i) walkers.push_back(box(uniform(-25, 25), uniform(-25, 25), 0.8f, 0.8f));
    std::vector<StillGrid::EmptyZone> zones(walkers.size());
    StillGrid grid;
    std::vector<uint32_t> members;
    auto layOut = [&](size_t count) { // the first count still boxes are the members, in order
        members.clear();
        std::vector<Bounds> boxes;
        for (uint32_t m = 0; m < count; ++m) {
            members.push_back(m);
            boxes.push_back(still[m]);
        }
        grid.build(boxes);
    };
    layOut(20);
    int skipped = 0;
    for (int step = 0; step < 200; ++step) {
        if (step == 100) layOut(40); // new members where the zones were empty
        for (size_t w = 0; w < walkers.size(); ++w) {
            const Vector3 d{uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f)};
            walkers[w] = {walkers[w].min + d, walkers[w].max + d};
            std::vector<uint32_t> met, expected;
            const StillGrid::EmptyZone before = zones[w];
            grid.query(
                walkers[w],
                [&](uint32_t m) {
                    if (walkers[w].Intersects(still[m])) met.push_back(m);
                },
                zones[w]);
            skipped += before.layout != 0 && before.layout == zones[w].layout && before.x0 == zones[w].x0 ? 1 : 0;
            for (uint32_t m : members)
                if (walkers[w].Intersects(still[m])) expected.push_back(m);
            std::sort(met.begin(), met.end());
            ASSERT_EQ(met, expected) << "walker " << w << " at step " << step;
        }
    }
    EXPECT_GT(skipped, 1000) << "the empty zones are used";
}

} // namespace

// A box walking up to a member through a cell they share: the look-ups stop once it has a zone clear of the
// member, and it meets the member at the very step it touches it (from each side).
TEST(StillGridTest, ABoxBesideAMemberSkipsItsLookUpsUntilItTouches) {
    // Cells of 2 from -10: the member spans cells 5 and 6 on both axes, and the walker shares them before touching.
    const std::vector<Bounds> members{box(0.5f, 0.5f, 1.5f, 1.5f), box(-10, -10, 2.25f, 2.25f),
                                      box(10, 10, 2.25f, 2.25f)};
    StillGrid grid;
    grid.build(members);
    struct Case {
        const char* side;
        Bounds start;
        Vector3 step;
        int touchAt; // the first step at which the walker touches the member
    };
    const Case cases[] = {
        {"left", box(-6, 1, 0.5f, 0.5f), {0.0625f, 0, 0}, 96},   // max x from -5.5 to 0.5
        {"right", box(6, 1, 0.5f, 0.5f), {-0.0625f, 0, 0}, 64},  // min x 2
        {"below", box(1, -6, 0.5f, 0.5f), {0, 0, 0.0625f}, 96},
        {"above", box(1, 6, 0.5f, 0.5f), {0, 0, -0.0625f}, 64},
    };
    for (const Case& c : cases) {
        StillGrid::EmptyZone zone;
        Bounds walker = c.start;
        int looked = 0;
        for (int step = 0; step <= c.touchAt; ++step) {
            bool met = false;
            grid.query(
                walker,
                [&](uint32_t m) {
                    ++looked;
                    met = met || (m == 0 && walker.Intersects(members[0]));
                },
                zone);
            ASSERT_EQ(met, step == c.touchAt) << c.side << " at step " << step;
            walker = {walker.min + c.step, walker.max + c.step};
        }
        EXPECT_LE(looked, 3) << c.side << ": the zone beside the member is kept";
    }
}
