// Debug log capture.
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, CaptureCountsMatchingLines) {
    engine::Debug::SetQuiet(true);
    engine::Debug::StartCapture();
    engine::Debug::ClearCaptured();
    engine::Debug::Log("alpha one");
    engine::Debug::LogError("alpha two");
    engine::Debug::LogWarning("beta");
    // Matching ignores the level: the plain line and the error both count, the warning lacks the
    // word. Clearing first keeps earlier lines out.
    EXPECT_EQ(engine::Debug::CountContaining("alpha"), 2);
    EXPECT_TRUE(engine::Debug::Contains("beta"));
    engine::Debug::StopCapture();
}
