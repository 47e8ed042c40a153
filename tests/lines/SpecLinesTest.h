// Fixture of the special line tests: the compact layout, lines built straight into the economy, prisoners seated.
#pragma once

#include <vector>

#include "lines/LinesTest.h"
#include "lines/SpecProLine.h"
#include "lines/SpecProLineMgr.h"

namespace prison::testing {

class SpecLinesTest : public LinesTest {
protected:
    void SetUp() override;

    // Special line n (1..4) of the scene.
    SpecProLineMgr* Spec(int n) const;
    // Gives special line n `stations` more stations: the economy's record first (whatever the
    // build conditions), then the build events the panels send.
    void BuildSpec(int n, int stations);
    // Reserves the free stations of line n as the prisoner manager does, each for a new prisoner
    // standing next to it, up to `count` of them; returns them.
    std::vector<Prisoner*> Seat(int n, int count);
    // Runs until line n opens (its cool-down over).
    ::testing::AssertionResult WaitOpen(int n, float timeout = 40.0f);

public:
    // Events since SetUp: 79 (prisoner reports), 82 (line 1's station ends).
    static int Reports();
    static int Finished1();
};

} // namespace prison::testing
