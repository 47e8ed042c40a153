// Fixture of the line tests: the compact layout without vans, a recorder of the line events, helpers.
#pragma once

#include <string>
#include <vector>

#include "engine/Time.h"
#include "framework/events/EventCenter.h"
#include "lines/NormalPLMgr.h"
#include "support/LayoutTest.h"

namespace prison::testing {

struct LineEvent {
    int event;
    float time;
    int arg; // line number of 14, else 0
};

class LinesTest : public LayoutTest {
protected:
    void SetUp() override;

    // Line n (1..8) of the scene.
    NormalPLMgr* Line(int n) const;
    // A prisoner standing at the point (none on failure).
    Prisoner* Spawn(Point* at) const;
    // Adds n stations to line n by the build event.
    void Build(int n, int stations);
    // The wallet as text.
    std::string Wallet() const;
    void GuideComplete(bool complete);

public:
    // Events recorded since SetUp: 14, 36, 37, 38, 50, 54, 57, 60, 100, 101, 104, with their time.
    static std::vector<LineEvent>& Events();
    static int Count(int event);
    static float TimeOf(int event, int nth = 0);
};

} // namespace prison::testing
