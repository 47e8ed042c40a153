// The close-up stage: models and camera by line and level, rebuilds at tier levels, one close-up at a time.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/Renderer.h"
#include "lines/LinesTest.h"
#include "lines/ProLineDetailsMgr.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Checks the stage that shows one line close up. CreateDetail sets up model, backdrop, prisoner
// and camera for a line and level, UpgradeDetail swaps the model when the new level opens a tier,
// and DestoryDetail clears the stage. The tests read the manager's fields after each call and
// count the children of its object, for which a frame has to pass first.
class ProLineDetailsMgrTest : public testing::LinesTest {
protected:
    ProLineDetailsMgr* Mgr() { return ProLineDetailsMgr::Instance.get(); }
    int Children() {
        driver.step(); // removals take effect at the end of the frame
        return static_cast<int>(Mgr()->gameObject()->children().size());
    }
};

TEST_F(ProLineDetailsMgrTest, ModelPlaceAndCameraFollowTheLineAndItsTier) {
    struct Case {
        int line, level;
        const char* path;
        float x, z, fov;
    };
    for (const Case& c : {Case{0, 23, "Prefabs/Building/ProLine1/proLine1_lv1", 221.81f, 17.67f, 8},
                          Case{6, 499, "Prefabs/Building/ProLine5/proLine5_lv10", 221.81f, 17.67f, 8},
                          Case{9, 24, "Prefabs/Building/ProLine7/proLine7_lv2", 222.92f, 20.0f, 15}}) {
        Mgr()->CreateDetail(c.line, c.level);
        ASSERT_TRUE(Mgr()->proLine) << c.path;
        EXPECT_EQ(Mgr()->proLinePath, c.path);
        const engine::Vector3 at = Mgr()->proLine->transform()->position();
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.path;
        EXPECT_NEAR(at.z, c.z, 1e-3f) << c.path;
        EXPECT_FLOAT_EQ(Mgr()->myCamera->fieldOfView, c.fov) << c.path;
        ASSERT_TRUE(Mgr()->workPlane);
        EXPECT_NEAR(Mgr()->workPlane->transform()->position().x, 219.2f, 1e-3f);
        for (engine::Renderer* r : Mgr()->proLine->GetComponentsInChildren<engine::Renderer>(true))
            EXPECT_FALSE(r->castShadows) << c.path;
        // The model carries a station of its own, whose work point says where the prisoner has to
        // stand.
        ProLine* station = Mgr()->proLine->GetComponent<ProLine>();
        ASSERT_NE(station, nullptr);
        EXPECT_TRUE(station->pd->isPlaying());
        ASSERT_TRUE(Mgr()->prisoner);
        EXPECT_NEAR(Mgr()->prisoner->transform()->position().x, station->workPoint->transform()->position().x, 1e-3f);
    }
    // The loop made three close-ups without clearing between them, so four children prove that
    // each creation removed the one before.
    EXPECT_EQ(Children(), 4); // camera, backdrop, model, prisoner: one close-up
}

TEST_F(ProLineDetailsMgrTest, LevelUpsRebuildAtTierLevelsOnly) {
    Mgr()->CreateDetail(0, 25);
    // Kept to compare addresses: without a rebuild the model must be the same object, not just an
    // equal one.
    const engine::GameObject* first = Mgr()->proLine.get();
    Mgr()->UpgradeDetail(0, 26);
    EXPECT_EQ(Mgr()->proLine.get(), first);
    Mgr()->UpgradeDetail(0, 49);
    EXPECT_EQ(Mgr()->proLinePath, "Prefabs/Building/ProLine1/proLine1_lv3");
    Mgr()->CreateDetail(0, 1998);
    Mgr()->UpgradeDetail(0, 1999);
    EXPECT_EQ(Mgr()->proLinePath, "Prefabs/Building/ProLine1/proLine1_lv10");
    Mgr()->DestoryDetail();
    // The camera is part of the stage and stays; the other three children go.
    EXPECT_EQ(Children(), 1);
}

TEST_F(ProLineDetailsMgrTest, ASpecialOrUnknownLineOrANegativeLevelBuildsNothing) {
    for (auto [line, level] : {std::pair{2, 5}, std::pair{11, 5}, std::pair{0, -1}}) {
        Mgr()->CreateDetail(line, level);
        EXPECT_FALSE(Mgr()->proLine) << line << " " << level;
        EXPECT_FALSE(Mgr()->workPlane) << line << " " << level;
    }
    EXPECT_EQ(Children(), 1);
    // Each of the three refused calls logs the message once.
    EXPECT_EQ(loggedCount("特写只用于普通生产线"), 3);
}

} // namespace
} // namespace prison
