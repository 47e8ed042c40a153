// The cell block: berths, the three sleep phases of a bed, everyone handed back exactly once, and the building order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/SavedGame.h"
#include "support/UIRoot.h"
#include "ui/UIManager.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/FacilityPlace.h"
#include "world/facilities/FacilityTest.h"

namespace prison {
namespace {

using engine::GameObject;
using engine::Vector3;

class CellBlockTest : public testing::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        mgr = CellMgr::Instance.get();
        ASSERT_NE(mgr, nullptr);
        for (EventDefine e : {EventDefine::ArriveTheCell, EventDefine::CellFinishedSendToPM}) events->Watch(e);
    }
    // Past the tutorial with no cell recorded: these tests build their own.
    void BeforeLayout() override {
        testing::SavedGame saved;
        saved.cellBuildCount = 0;
        saved.Write();
    }
    void Build(int times) {
        for (int i = 0; i < times; ++i) mgr->OnJailCeilUpgrade(i);
    }
    std::vector<CellBed*> Beds() const { return mgr->gameObject()->GetComponentsInChildren<CellBed>(); }
    void Send(Prisoner* p) { EventCenter::Send<EventDefine::ArrangePrisonToCell>(p); }
    bool AllHandedBack(const std::vector<Prisoner*>& ps) const {
        return std::all_of(ps.begin(), ps.end(),
                           [&](Prisoner* p) { return events->Count(EventDefine::CellFinishedSendToPM, p) > 0; });
    }
    void ExpectBedsIdle() const {
        for (CellBed* b : Beds()) {
            EXPECT_FALSE(b->isUpShow || b->isUpOrder || b->isDownShow || b->isDownOrder || b->isHidePrisoner)
                << b->gameObject()->name();
            EXPECT_TRUE(b->hidePrisoners.empty());
        }
    }

    CellMgr* mgr = nullptr;
};

// Two berths and four prisoners hidden at one bed: each phase hands over its own prisoner,
// the hidden ones one a phase, none twice and none forgotten.
TEST_F(CellBlockTest, SixPrisonersAtOneBedAreAllReleasedOnce) {
    Build(1);
    ASSERT_EQ(Beds().size(), 1u);
    CellBed* bed = Beds()[0];
    const auto ps = NewPrisoners(6);
    std::vector<int> kinds;
    for (Prisoner* p : ps) {
        Send(p);
        kinds.push_back(p->OrderCellBedType);
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 3), 4);
    EXPECT_TRUE(bed->isUpOrder && bed->isDownOrder);

    // Out of sight, the hidden ones still hear the bus.
    ASSERT_TRUE(WaitFor([&] { return bed->hidePrisoners.size() == 4; }, 10, "four hidden"));
    EventCenter::Send<EventDefine::GameSpeedUp>();
    for (const auto& h : bed->hidePrisoners) {
        EXPECT_FALSE(h->gameObject()->activeSelf());
        EXPECT_TRUE(h->changePlaySpeedFlag);
    }
    EventCenter::Send<EventDefine::GameSpeedNor>();

    ASSERT_TRUE(WaitFor([&] { return AllHandedBack(ps); }, 120, "all six handed back"));
    driver.runFor(15);
    for (Prisoner* p : ps) EXPECT_EQ(events->Count(EventDefine::CellFinishedSendToPM, p), 1);
    ExpectBedsIdle();

    // Each lying prisoner sleeps the bed's time and gets up; the hidden wait runs once per
    // hidden prisoner, back to back from their arrival (a later arrival restarts nothing).
    std::vector<double> hiddenOut;
    double hiddenArrival = 1e9;
    for (size_t i = 0; i < ps.size(); ++i) {
        const double arrived = *events->FirstTime(EventDefine::ArriveTheCell, ps[i]);
        const double out = *events->FirstTime(EventDefine::CellFinishedSendToPM, ps[i]);
        if (kinds[i] == 3) {
            hiddenOut.push_back(out);
            hiddenArrival = std::min(hiddenArrival, arrived);
        } else {
            const float getUp = kinds[i] == 1 ? CellBed::kDownGetUpDelay : CellBed::kUpGetUpDelay;
            EXPECT_NEAR(out - arrived, bed->showTime + getUp, 0.1) << "berth " << kinds[i];
        }
    }
    std::sort(hiddenOut.begin(), hiddenOut.end());
    for (size_t k = 0; k < hiddenOut.size(); ++k)
        EXPECT_NEAR(hiddenOut[k] - hiddenArrival, bed->showTime * (k + 1), 0.15) << "hidden " << k;
}

struct Pattern {
    const char* name;
    int builds; // cell upgrades before the first prisoner
    int prisoners;
    int burst; // sent together
    float gap; // seconds between bursts
};

class CellBlockPatternTest : public CellBlockTest, public ::testing::WithParamInterface<Pattern> {};

TEST_P(CellBlockPatternTest, EveryPrisonerIsHandedBackExactlyOnce) {
    const Pattern& pat = GetParam();
    Build(pat.builds);
    const auto ps = NewPrisoners(pat.prisoners);
    for (size_t i = 0; i < ps.size(); i += static_cast<size_t>(pat.burst)) {
        for (size_t k = i; k < std::min(ps.size(), i + pat.burst); ++k) Send(ps[k]);
        driver.runFor(pat.gap);
    }
    ASSERT_TRUE(WaitFor([&] { return AllHandedBack(ps); }, 400, "everyone handed back"));
    driver.runFor(15);
    for (size_t i = 0; i < ps.size(); ++i)
        EXPECT_EQ(events->Count(EventDefine::CellFinishedSendToPM, ps[i]), 1) << "prisoner " << i;
    ExpectBedsIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, CellBlockPatternTest,
    ::testing::Values(Pattern{"OneBedAllAtOnce", 1, 6, 6, 0.0f}, Pattern{"OneBedOneASecond", 1, 6, 1, 1.0f},
                      Pattern{"OneBedHiddenDuringTheWait", 1, 5, 1, 4.0f}, Pattern{"TwoBedsInPairs", 2, 10, 2, 3.0f},
                      Pattern{"ThreeCellsACrowd", 5, 16, 4, 0.5f}, Pattern{"EightCellsFull", 16, 36, 6, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellBlockTest, ABedOfAFullCellIsPassedOver) {
    Build(2);
    auto beds = Beds();
    ASSERT_EQ(beds.size(), 2u);
    beds[0]->isUpOrder = beds[0]->isDownOrder = true;
    Prisoner* p = NewPrisoner();
    Send(p);
    EXPECT_TRUE(p->OrderCellBedType == 1 || p->OrderCellBedType == 2);
    EXPECT_EQ(p->targetPoint.get(), beds[1]->workPoint.get());
}

// Without any cell (corrupt preferences) nobody is kept: he goes on to the release at once.
TEST_F(CellBlockTest, NoCellHandsThePrisonerOverAtOnce) {
    ASSERT_TRUE(Beds().empty());
    Prisoner* p = NewPrisoner();
    Send(p);
    EXPECT_EQ(events->Count(EventDefine::CellFinishedSendToPM, p), 1);
    EXPECT_EQ(p->OrderCellBedType, 0);
    EXPECT_TRUE(logged("no cell"));
}

// First cell (one bed), its second bed 4.4 along z, the next cell 5.65 toward -x, ... up to 8
// cells of 2 beds; the 8th cell hides the build icon and the 17th upgrade builds nothing.
TEST_F(CellBlockTest, BuildsGoBedThenCellUpToSixteen) {
    GameObject* icon = mgr->buildIcon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->activeSelf());
    Build(1);
    EXPECT_TRUE(icon->activeSelf());
    Build(16); // 17 in all
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::CellBuildCount), 16);
    std::vector<Cell*> cells = mgr->gameObject()->GetComponentsInChildren<Cell>();
    ASSERT_EQ(cells.size(), 8u);
    const Vector3 first = cells[0]->transform()->position();
    for (size_t c = 0; c < cells.size(); ++c) {
        EXPECT_NEAR(cells[c]->transform()->position().x, first.x - 5.65f * c, 1e-3f) << c;
        ASSERT_EQ(cells[c]->GetCellBedCount(), 2) << c;
        const Vector3 b0 = cells[c]->cellBeds[0]->transform()->position();
        const Vector3 b1 = cells[c]->cellBeds[1]->transform()->position();
        EXPECT_NEAR(b1.z - b0.z, 4.4f, 1e-3f);
        EXPECT_EQ(cells[c]->cellBeds[1]->gameObject()->name(), "cellBed_2");
        EXPECT_EQ(cells[c]->cellBeds[1]->workPoint->ownGameObj.get(), cells[c]->cellBeds[1]->gameObject());
    }
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(CellBlockTest, ATapOnTheCellsOpensTheCellPanel) {
    UIManager* ui = prison::testing::MakeUIRoot();
    ASSERT_NE(ui, nullptr);
    mgr->OnClickCellArea();
    ASSERT_EQ(ui->mid->children().size(), 1u);
    EXPECT_EQ(ui->mid->children().front()->name(), "CeilPanel");
}

TEST(CellBedDraw, SleepTimeBoundsAndTheirRepair) {
    const struct {
        float min, max, lo, hi;
    } cases[] = {{9, 13, 9, 13}, {12, 10, 12, 14}, {14, 10, 14, 16}, {5, 5, 5, 5}};
    for (const auto& c : cases) {
        for (int i = 0; i < 50; ++i) {
            float min = c.min, max = c.max;
            const float t = FacilityPlace::DrawShowTime(min, max);
            EXPECT_GE(t, c.lo);
            EXPECT_LE(t, c.hi);
        }
    }
}

} // namespace
} // namespace prison
